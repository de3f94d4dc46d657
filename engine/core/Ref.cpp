#include "engine/core/Ref.h"

#include <algorithm>
#include <atomic>

namespace engine {
namespace {

// Objects are made and freed on the main thread, but a counter that tests read from anywhere
// costs nothing to keep exact.
std::atomic<size_t> gLiveObjects{0};

}  // namespace

Ref::Ref() {
  gLiveObjects.fetch_add(1, std::memory_order_relaxed);
}

Ref::~Ref() {
  gLiveObjects.fetch_sub(1, std::memory_order_relaxed);
}

size_t Ref::liveObjects() {
  return gLiveObjects.load(std::memory_order_relaxed);
}

void Ref::release() {
  assert(refCount_ > 0 && "release on a freed object");
  if (--refCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
  AutoreleasePool::instance().add(this);
  return this;
}

AutoreleasePool& AutoreleasePool::instance() {
  static AutoreleasePool pool;
  return pool;
}

void AutoreleasePool::drain() {
  // Releasing may destroy objects whose destructors autorelease others: keep draining.
  while (!objects_.empty()) {
    std::vector<Ref*> batch;
    batch.swap(objects_);
    for (Ref* object : batch) object->release();
  }
}

bool AutoreleasePool::contains(const Ref* object) const {
  return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace engine
