/*
 * Ties preloaded effects to the lifetime of an object: construction preloads each path through the
 * shared AudioEngine, release or destruction unloads them. Moving empties the source, so each
 * unload is done by one lease.
 */
#include "engine/audio/SoundLease.h"

#include <utility>

#include "engine/audio/AudioEngine.h"

namespace engine {

SoundLease::SoundLease(std::vector<std::string> paths) : paths_(std::move(paths)) {
  acquire();
}

SoundLease::SoundLease(std::initializer_list<const char*> paths)
    : paths_(paths.begin(), paths.end()) {
  acquire();
}

SoundLease::~SoundLease() {
  release();
}

SoundLease::SoundLease(SoundLease&& other) noexcept : paths_(std::exchange(other.paths_, {})) {}

SoundLease& SoundLease::operator=(SoundLease&& other) noexcept {
  if (this != &other) {
    release();
    paths_ = std::exchange(other.paths_, {});
  }
  return *this;
}

void SoundLease::acquire() {
  for (const std::string& path : paths_) AudioEngine::instance().preloadEffect(path);
}

void SoundLease::release() {
  // The list is emptied before the unloads, so a second release, or the destructor afterwards,
  // finds nothing to unload.
  std::vector<std::string> paths = std::exchange(paths_, {});
  for (const std::string& path : paths) AudioEngine::instance().unloadEffect(path);
}

}  // namespace engine
