#include "engine/data/FileWorker.h"

#include <pthread.h>

#include <thread>
#include <utility>

#include "engine/data/Files.h"

namespace engine {
namespace {
FileWorker* theWorker = nullptr;
}

FileWorker& FileWorker::instance() {
  static FileWorker* worker = [] {
    theWorker = new FileWorker();  // never destroyed: its thread may still be waiting
    // A fork copies the lock as it stands and no thread but the forking one: the lock is held
    // across the fork so it is free on both sides, and the child forgets a worker it lacks.
    pthread_atfork([] { theWorker->mutex_.lock(); }, [] { theWorker->mutex_.unlock(); },
                   [] {
                     theWorker->forgetWorkerAfterFork();
                     theWorker->mutex_.unlock();
                   });
    return theWorker;
  }();
  return *worker;
}

void FileWorker::forgetWorkerAfterFork() {
  started_ = false;
  working_ = false;
}

void FileWorker::startWorkerLocked() {
  if (started_) return;
  std::thread([this] { loop(); }).detach();
  started_ = true;
}

void FileWorker::writeAtomic(std::string path, std::string bytes, Check accept,
                             std::function<void(Outcome)> done) {
  auto outcome = std::make_shared<Outcome>(Outcome::Failed);
  run(
      [path = std::move(path), bytes = std::move(bytes), accept = std::move(accept), outcome] {
        if (accept && !accept(bytes)) {
          *outcome = Outcome::Refused;
        } else {
          *outcome =
              Files::instance().writeFileAtomic(path, bytes) ? Outcome::Written : Outcome::Failed;
        }
      },
      [done = std::move(done), outcome] {
        if (done) done(*outcome);
      });
}

void FileWorker::run(std::function<void()> work, std::function<void()> done) {
  Job job{std::move(work), std::make_unique<std::function<void()>>(std::move(done))};
  {
    std::lock_guard<std::mutex> lock(mutex_);
    startWorkerLocked();
    queued_.push_back(std::move(job));
  }
  // All: after a fork the wait may still count the parent's worker, which is not there to wake.
  wake_.notify_all();
}

void FileWorker::loop() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return !queued_.empty(); });
    Job job = std::move(queued_.front());
    queued_.pop_front();
    working_ = true;
    lock.unlock();
    if (job.work) job.work();
    job.work = nullptr;  // what it held goes here, on the worker
    lock.lock();
    finished_.push_back(std::move(job));
    working_ = false;
    if (queued_.empty()) idle_.notify_all();
  }
}

void FileWorker::dispatchFinished() {
  std::deque<Job> finished;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (finished_.empty()) return;
    finished.swap(finished_);
  }
  for (Job& job : finished) {
    if (job.done && *job.done) (*job.done)();
    job.done.reset();
  }
}

void FileWorker::waitUntilIdle() {
  std::unique_lock<std::mutex> lock(mutex_);
  if (!queued_.empty()) startWorkerLocked();  // a child forked with work queued
  idle_.wait(lock, [this] { return queued_.empty() && !working_; });
}

size_t FileWorker::pending() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return queued_.size() + (working_ ? 1 : 0) + finished_.size();
}

void FileWorker::discardForTesting() {
  waitUntilIdle();
  std::deque<Job> finished;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    finished.swap(finished_);
  }
}

}  // namespace engine
