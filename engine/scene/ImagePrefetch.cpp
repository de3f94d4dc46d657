#include "engine/scene/ImagePrefetch.h"

#include <utility>

#include "engine/data/Files.h"
#include "engine/render/DecodeQueue.h"
#include "engine/scene/TextureCache.h"

namespace engine {
namespace {
bool gEnabled = true;
}  // namespace

void ImagePrefetch::setEnabled(bool enabled) {
  gEnabled = enabled;
}

bool ImagePrefetch::enabled() {
  return gEnabled;
}

ImagePrefetch::ImagePrefetch(const std::vector<std::string>& paths) {
  if (!gEnabled) return;
  TextureCache& cache = TextureCache::instance();
  for (const std::string& path : paths) {
    if (path.empty()) continue;
    if (Texture* cached = cache.textureForKey(path)) {
      held_.emplace_back(cached);
      continue;
    }
    // Another lease has it on the way: this one shares that decode, so the image stays on its way
    // when the other lease goes first (a lease assigned again for the same paths, a screen that
    // replaces one that wanted the same images).
    std::shared_ptr<DecodeJob> job = cache.announcement(path);
    if (!job) {
      const std::string full = Files::instance().fullPath(path);
      if (!Files::instance().exists(full)) continue;
      job = DecodeQueue::instance().submit(full);
    }
    cache.announce(path, job);
    jobs_.push_back({path, std::move(job)});
  }
}

ImagePrefetch::~ImagePrefetch() {
  release();
}

ImagePrefetch::ImagePrefetch(ImagePrefetch&& other) noexcept
    : jobs_(std::move(other.jobs_)), held_(std::move(other.held_)) {
  other.jobs_.clear();
  other.held_.clear();
}

ImagePrefetch& ImagePrefetch::operator=(ImagePrefetch&& other) noexcept {
  if (this != &other) {
    release();
    jobs_ = std::move(other.jobs_);
    held_ = std::move(other.held_);
    other.jobs_.clear();
    other.held_.clear();
  }
  return *this;
}

void ImagePrefetch::release() {
  TextureCache& cache = TextureCache::instance();
  for (const Job& job : jobs_) cache.withdraw(job.path, job.job.get());
  jobs_.clear();
  held_.clear();
}

}  // namespace engine
