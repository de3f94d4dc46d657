#include "engine/scene/ImagePrefetch.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/data/Files.h"
#include "engine/render/DecodeQueue.h"
#include "engine/scene/TextureCache.h"

namespace engine {
namespace {
bool gEnabled = true;

// Every lease alive, so the director can ask them all to let go of what only they hold.
std::vector<ImagePrefetch*>& leases() {
  static auto* all = new std::vector<ImagePrefetch*>();
  return *all;
}

void forget(ImagePrefetch* lease) {
  std::vector<ImagePrefetch*>& all = leases();
  all.erase(std::remove(all.begin(), all.end(), lease), all.end());
}
}  // namespace

void ImagePrefetch::setEnabled(bool enabled) {
  gEnabled = enabled;
}

bool ImagePrefetch::enabled() {
  return gEnabled;
}

ImagePrefetch::ImagePrefetch() {
  leases().push_back(this);
}

ImagePrefetch::ImagePrefetch(const std::vector<std::string>& soon,
                             const std::vector<std::string>& inCase) {
  leases().push_back(this);
  if (!gEnabled) return;
  for (const std::string& path : soon) take(path, true);
  for (const std::string& path : inCase) take(path, false);
}

void ImagePrefetch::take(const std::string& path, bool soon) {
  if (path.empty()) return;
  TextureCache& cache = TextureCache::instance();
  if (Texture* cached = cache.textureForKey(path)) {
    held_.push_back({RefPtr<Texture>(cached), soon});
    if (soon) cache.copySoon(cached);
    return;
  }
  // Another lease has it on the way: this one shares that decode, so the image stays on its way
  // when the other lease goes first (a lease assigned again for the same paths, a screen that
  // replaces one that wanted the same images).
  std::shared_ptr<DecodeJob> job = cache.announcement(path);
  if (!job) {
    const std::string full = Files::instance().fullPath(path);
    if (!Files::instance().exists(full)) return;
    job = DecodeQueue::instance().submit(full);
  }
  cache.announce(path, job, soon);
  jobs_.push_back({path, std::move(job), soon});
}

void ImagePrefetch::decodeAgainWhatOnlyLeasesHold() {
  TextureCache& cache = TextureCache::instance();
  std::map<Texture*, unsigned> holds;
  std::map<Texture*, bool> soon;
  for (const ImagePrefetch* lease : leases()) {
    for (const Held& held : lease->held_) {
      ++holds[held.texture.get()];
      soon[held.texture.get()] = soon[held.texture.get()] || held.soon;
    }
  }
  for (const auto& [texture, count] : holds) {
    const bool cached = cache.textureForKey(texture->name()) == texture;
    if (!soon[texture] && texture->referenceCount() == count + (cached ? 1u : 0u)) {
      texture->letCopyGoForPacked();
    }
  }
}

ImagePrefetch::~ImagePrefetch() {
  release();
  forget(this);
}

ImagePrefetch::ImagePrefetch(ImagePrefetch&& other) noexcept
    : jobs_(std::move(other.jobs_)), held_(std::move(other.held_)) {
  leases().push_back(this);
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
  for (const Job& job : jobs_) cache.withdraw(job.path, job.job.get(), job.soon);
  for (const Held& held : held_) {
    if (held.soon) cache.dropCopySoon(held.texture.get());
  }
  jobs_.clear();
  held_.clear();
}

}  // namespace engine
