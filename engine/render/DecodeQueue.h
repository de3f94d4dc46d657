// Image files decoded on worker threads. The main thread submits files it will soon need and
// later takes each result, waiting only for one still being decoded (one not yet started it
// decodes itself). Workers touch no engine object: they read a file and fill a DecodedImage.
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/ImageDecoding.h"

namespace engine {

class DecodeJob {
 public:
  explicit DecodeJob(std::string fullPath) : fullPath_(std::move(fullPath)) {}
  const std::string& fullPath() const { return fullPath_; }
  // The result, decoded on this thread if no worker has started it (then `decodedHere` is set);
  // waits for a worker that has. Once only: a second call answers an empty image.
  DecodedImage take(bool* decodedHere = nullptr);
  bool isDone() const;
  // Done, with pixels (not a file that failed to decode).
  bool isDoneWell() const;

 private:
  friend class DecodeQueue;
  enum class State { Queued, Running, Done, Taken };
  // Claims a queued job for the calling thread; false when it is already someone else's.
  bool claim();
  void finish(DecodedImage image);

  const std::string fullPath_;
  mutable std::mutex mutex_;
  std::condition_variable done_;
  State state_ = State::Queued;
  DecodedImage image_;
};

class DecodeQueue {
 public:
  static DecodeQueue& instance();
  // Queues a decode; workers start on first use.
  std::shared_ptr<DecodeJob> submit(const std::string& fullPath);
  // Threads decoding at most at once (the main thread may decode besides them).
  static size_t workerCount();
  // Blocks until no job is queued or being decoded (tests and benchmarks).
  void waitUntilIdle();
  // Lets the workers end once the decodes under way are done; jobs still queued stay with their
  // holders, whose take() decodes them. The next submit starts workers again. Tests, between
  // them: a process forked while a worker waits copies the wait but not the worker, and its first
  // submit would then wait for ever.
  void stopWorkers();

 private:
  DecodeQueue() = default;
  void work();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::condition_variable roomFreed_;
  size_t decoding_ = 0;  // bytes of pixels the workers' decodes hold at most, together
  std::deque<std::weak_ptr<DecodeJob>> queue_;
  size_t busy_ = 0;  // workers decoding now
  bool stopping_ = false;
  std::vector<std::thread> workers_;  // joined only by stopWorkers()
};

}  // namespace engine
