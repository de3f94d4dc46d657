// A lease on images a scene about to be built will ask for: they are decoded on worker threads
// from now on, so the build finds them ready. Images already cached are held for the lease's life
// (so purging what the leaving scene used does not drop them before the build); once nothing but
// leases uses them, their renderer copies go and they wait packed, decoded again. Missing
// files are left alone: the build logs them as it always does. Leases that want the same images
// share their decodes. Main thread only; movable.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class DecodeJob;
class Texture;

class ImagePrefetch {
 public:
  ImagePrefetch();
  // Resource-relative (or absolute) paths, in the order the build will ask for them: `soon`, what
  // the screen will show next (its renderer copies are made ahead, in frames' spare time), and
  // `inCase`, what it may show some time (a way back, another screen a button leads to: it waits
  // packed, a tenth of its size or so, and its first draw unpacks it).
  explicit ImagePrefetch(const std::vector<std::string>& soon,
                         const std::vector<std::string>& inCase = {});
  ~ImagePrefetch();
  ImagePrefetch(ImagePrefetch&& other) noexcept;
  ImagePrefetch& operator=(ImagePrefetch&& other) noexcept;
  ImagePrefetch(const ImagePrefetch&) = delete;
  ImagePrefetch& operator=(const ImagePrefetch&) = delete;

  // Drops what was not taken: queued decodes are skipped, decoded pixels freed, held textures
  // let go.
  void release();
  size_t decoding() const { return jobs_.size(); }

  // For the director, when a scene has been left: the cached pictures that only leases still hold
  // (the leaving screen's, which the next screen may show later) let their renderer copies go and
  // are decoded again on the workers, so they wait packed rather than whole.
  static void decodeAgainWhatOnlyLeasesHold();

  // Off: leases announce nothing and every image is decoded when asked for, as without them
  // (benchmarks measure against that).
  static void setEnabled(bool enabled);
  static bool enabled();

 private:
  struct Job {
    std::string path;
    std::shared_ptr<DecodeJob> job;
    bool soon;
  };
  struct Held {
    RefPtr<Texture> texture;
    bool soon;
  };
  void take(const std::string& path, bool soon);

  std::vector<Job> jobs_;
  std::vector<Held> held_;
};

}  // namespace engine
