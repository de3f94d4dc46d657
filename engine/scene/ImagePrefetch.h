// A lease on images a scene about to be built will ask for: they are decoded on worker threads
// from now on, so the build finds them ready. Images already cached are held for the lease's life
// (so purging what the leaving scene used does not drop them before the build). Missing files are
// left alone: the build logs them as it always does. Leases that want the same images share their
// decodes. Main thread only; movable.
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
  ImagePrefetch() = default;
  // Resource-relative (or absolute) paths, in the order the build will ask for them.
  explicit ImagePrefetch(const std::vector<std::string>& paths);
  ~ImagePrefetch();
  ImagePrefetch(ImagePrefetch&& other) noexcept;
  ImagePrefetch& operator=(ImagePrefetch&& other) noexcept;
  ImagePrefetch(const ImagePrefetch&) = delete;
  ImagePrefetch& operator=(const ImagePrefetch&) = delete;

  // Drops what was not taken: queued decodes are skipped, decoded pixels freed, held textures
  // let go.
  void release();
  size_t decoding() const { return jobs_.size(); }

  // Off: leases announce nothing and every image is decoded when asked for, as without them
  // (benchmarks measure against that).
  static void setEnabled(bool enabled);
  static bool enabled();

 private:
  struct Job {
    std::string path;
    std::shared_ptr<DecodeJob> job;
  };
  std::vector<Job> jobs_;
  std::vector<RefPtr<Texture>> held_;
};

}  // namespace engine
