// File work that must not hold a frame (atomic writes with their syncs, checks of what a file
// holds) done on one worker thread, strictly in the order it was queued, with what came of each
// job handed back on the main thread, once a frame, in that same order. So a file is seen only
// when whole (the write is Files::writeFileAtomic), and files appear in the order they were
// queued.
//
// Call-backs are made, run and destroyed on the main thread only: the worker never touches
// them, so they may hold engine objects (whose counts are not atomic). What runs on the worker
// must hold nothing of the engine's.
//
// A child forked from the process gets a worker of its own when it first needs one; the job the
// parent's worker was running at the fork is not the child's.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace engine {

class FileWorker {
 public:
  static FileWorker& instance();

  enum class Outcome {
    Written,  // the file holds the bytes now
    Refused,  // the check said no: nothing written, the old file (if any) as it was
    Failed,   // the write failed (logged): the old file as it was
  };
  // Runs on the worker, before anything is written.
  using Check = std::function<bool(const std::string& bytes)>;

  // Main thread. Queues an atomic write of `bytes` to `path`; `accept`, when set, decides first
  // whether they are written at all. `done` gets the outcome at a later dispatchFinished().
  void writeAtomic(std::string path, std::string bytes, Check accept,
                   std::function<void(Outcome)> done);
  // Main thread. Queues `work` for the worker; `done` runs at the dispatchFinished() after it.
  void run(std::function<void()> work, std::function<void()> done);

  // Main thread, once a frame: the call-backs of the jobs finished by now, in queue order. Jobs
  // finishing meanwhile, including those queued by a call-back, wait for the next call.
  void dispatchFinished();
  // Blocks until every queued job has run (its call-back may still be waiting for dispatch).
  void waitUntilIdle();
  // Jobs queued whose call-backs have not run yet.
  size_t pending() const;
  // Tests: waits for the worker, then drops the call-backs still waiting without running them.
  void discardForTesting();

  FileWorker(const FileWorker&) = delete;
  FileWorker& operator=(const FileWorker&) = delete;

 private:
  struct Job {
    std::function<void()> work;
    std::unique_ptr<std::function<void()>> done;  // only ever touched on the main thread
  };

  FileWorker() = default;
  ~FileWorker() = delete;
  void startWorkerLocked();
  void loop();
  void forgetWorkerAfterFork();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<Job> queued_;
  std::deque<Job> finished_;
  bool working_ = false;  // the worker is running a job taken from queued_
  bool started_ = false;  // the worker runs (started on first use, detached, never stopped)
};

}  // namespace engine
