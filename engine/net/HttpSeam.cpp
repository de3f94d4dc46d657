/*
 * Keeps one process-wide shared pointer behind a mutex, so it can be set and read from different
 * threads.
 */
#include "engine/net/HttpSeam.h"

#include <mutex>

namespace engine {
namespace {

std::mutex& seamMutex() {
  static std::mutex m;
  return m;
}

std::shared_ptr<HttpSeam>& installed() {
  static std::shared_ptr<HttpSeam> seam;
  return seam;
}

}  // namespace

void setHttpSeam(std::shared_ptr<HttpSeam> seam) {
  std::lock_guard<std::mutex> lock(seamMutex());
  installed() = std::move(seam);
}

std::shared_ptr<HttpSeam> httpSeam() {
  std::lock_guard<std::mutex> lock(seamMutex());
  // The copy is made under the lock and outlives a later replacement.
  return installed();
}

}  // namespace engine
