// Preloaded sound effects held by whoever plays them: preloads on acquire (in the order given),
// unloads in the same order when released or destroyed. A screen holds its sounds as a lease, so
// every preload has its unload in one place.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace engine {

class SoundLease {
 public:
  SoundLease() = default;
  explicit SoundLease(std::vector<std::string> paths);
  SoundLease(std::initializer_list<const char*> paths);
  ~SoundLease();
  SoundLease(SoundLease&& other) noexcept;
  SoundLease& operator=(SoundLease&& other) noexcept;
  SoundLease(const SoundLease&) = delete;
  SoundLease& operator=(const SoundLease&) = delete;

  const std::vector<std::string>& paths() const { return paths_; }
  void release();

 private:
  void acquire();
  std::vector<std::string> paths_;
};

}  // namespace engine
