/*
 * Ties one counted load in the frame cache to an object's life. The loaded_ flag records that a
 * removal is owed, and a move hands that debt on, leaving the source owing nothing.
 */
#include "engine/scene/SheetLease.h"

#include <utility>

#include "engine/scene/SpriteFrameCache.h"

namespace engine {

SheetLease::SheetLease(std::string plistPath) : path_(std::move(plistPath)) {
  loaded_ = SpriteFrameCache::instance().addSpriteFramesWithFile(path_);
}

SheetLease::~SheetLease() {
  release();
}

SheetLease::SheetLease(SheetLease&& other) noexcept
    : path_(std::move(other.path_)), loaded_(std::exchange(other.loaded_, false)) {}

SheetLease& SheetLease::operator=(SheetLease&& other) noexcept {
  if (this != &other) {
    release();
    path_ = std::move(other.path_);
    loaded_ = std::exchange(other.loaded_, false);
  }
  return *this;
}

void SheetLease::release() {
  if (!loaded_) return;
  // Cleared first, so a second release, or the destructor after one, does nothing.
  loaded_ = false;
  SpriteFrameCache::instance().removeSpriteFramesFromFile(path_);
}

}  // namespace engine
