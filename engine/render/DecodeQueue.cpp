#include "engine/render/DecodeQueue.h"

#include <SDL.h>

#include <algorithm>
#include <optional>

#include "engine/render/PictureHeader.h"

namespace engine {
namespace {

// Pictures without alpha decode to 24-bit pixels, which every renderer first widens to 32 bits
// when it makes its copy (on the main thread, in the frame that first shows the picture): widened
// here instead, on the worker. The pixels are the same; only JPEG-like files are affected.
// Then packed: a decode ahead may wait a whole screen to be drawn, or never be.
DecodedImage decodedForRenderers(const std::string& fullPath) {
  DecodedImage image = decodeImageFile(fullPath);
  if (image.surface && image.surface->format->format == SDL_PIXELFORMAT_RGB24) {
    if (SDL_Surface* wide = SDL_ConvertSurfaceFormat(image.surface, SDL_PIXELFORMAT_RGB888, 0)) {
      SDL_FreeSurface(image.takeSurface());
      image.surface = wide;
    }
  }
  if (image.surface) {
    image.packed = PackedPixels::of(image.surface);
    if (!image.packed.empty()) SDL_FreeSurface(image.takeSurface());
  }
  return image;
}

// What decoding the file holds at once, from its header: the pixels (24-bit ones widened beside
// their first decode), before they are packed. 0 when the header cannot be read (the decode
// then fails at once).
size_t decodingBytes(const std::string& fullPath) {
  SDL_RWops* stream = SDL_RWFromFile(fullPath.c_str(), "rb");
  if (!stream) return 0;
  const std::optional<PictureHeader> header = readPictureHeader(stream);
  SDL_RWclose(stream);
  if (!header || header->width <= 0 || header->height <= 0) return 0;
  const auto pixels = static_cast<size_t>(header->width) * static_cast<size_t>(header->height);
  return pixels * (header->kind == PictureKind::Jpeg ? 7 : 4);
}

// Workers decode side by side only within this many bytes of pixels (one picture at a time past
// it): four large sheets decoded at once would hold four whole pictures before they are packed,
// a peak of memory far above what the game keeps.
constexpr size_t kDecodingBudget = 16u << 20;

}  // namespace

// ---- DecodeJob ----

bool DecodeJob::claim() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (state_ != State::Queued) return false;
  state_ = State::Running;
  return true;
}

void DecodeJob::finish(DecodedImage image) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    image_ = std::move(image);
    state_ = State::Done;
  }
  done_.notify_all();
}

bool DecodeJob::isDone() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return state_ == State::Done;
}

bool DecodeJob::isDoneWell() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return state_ == State::Done && image_.decoded();
}

DecodedImage DecodeJob::take(bool* decodedHere) {
  const bool mine = claim();
  if (decodedHere) *decodedHere = mine;
  if (mine) finish(decodeImageFile(fullPath_));
  std::unique_lock<std::mutex> lock(mutex_);
  done_.wait(lock, [this] { return state_ != State::Running; });
  if (state_ != State::Done) return DecodedImage();
  state_ = State::Taken;
  return std::move(image_);
}

// ---- DecodeQueue ----

DecodeQueue& DecodeQueue::instance() {
  static auto* queue = new DecodeQueue();  // never destroyed: its workers may still be waiting
  return *queue;
}

size_t DecodeQueue::workerCount() {
  // Decoding is memory-bound beyond a few threads, and the machine has other work to do.
  const unsigned cores = std::thread::hardware_concurrency();
  return std::clamp<size_t>(cores > 1 ? cores - 1 : 1, 1, 4);
}

std::shared_ptr<DecodeJob> DecodeQueue::submit(const std::string& fullPath) {
  prepareImageDecoding();
  auto job = std::make_shared<DecodeJob>(fullPath);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (workers_.empty()) {
      for (size_t i = 0; i < workerCount(); ++i) workers_.emplace_back([this] { work(); });
    }
    queue_.push_back(job);
  }
  wake_.notify_one();
  return job;
}

void DecodeQueue::work() {
  markDecodeWorkerThread();
  for (;;) {
    std::shared_ptr<DecodeJob> job;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (stopping_) return;
      job = queue_.front().lock();  // expired: nobody wants it any more
      queue_.pop_front();
      ++busy_;
    }
    size_t bytes = 0;
    if (job) {
      bytes = decodingBytes(job->fullPath());
      std::unique_lock<std::mutex> lock(mutex_);
      roomFreed_.wait(lock, [&] {
        return stopping_ || decoding_ == 0 || decoding_ + bytes <= kDecodingBudget;
      });
      decoding_ += bytes;
    }
    // Claimed only now: until a worker has room for it, the main thread may still take it over,
    // and a lease that let it go meanwhile leaves nothing to do.
    if (job && job.use_count() > 1 && job->claim()) {
      job->finish(decodedForRenderers(job->fullPath()));
    }
    job.reset();  // frees what nobody took, off the main thread
    {
      std::lock_guard<std::mutex> lock(mutex_);
      decoding_ -= bytes;
      --busy_;
    }
    roomFreed_.notify_all();
    idle_.notify_all();
  }
}

void DecodeQueue::stopWorkers() {
  std::vector<std::thread> workers;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.clear();
    stopping_ = true;
    workers.swap(workers_);
  }
  wake_.notify_all();
  roomFreed_.notify_all();
  for (std::thread& worker : workers) worker.join();
  std::lock_guard<std::mutex> lock(mutex_);
  stopping_ = false;
}

void DecodeQueue::waitUntilIdle() {
  std::unique_lock<std::mutex> lock(mutex_);
  idle_.wait(lock, [this] { return queue_.empty() && busy_ == 0; });
}

}  // namespace engine
