// Monkey runs in child processes, so that a crash, a sanitizer report or a hang ends only the
// child: the parent has heard every event before it was played and can write the run down.
// The parent itself never touches the engine, so forking it is safe.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/soak/SoakRun.h"

namespace soak {

// What a child tells its parent, one line at a time.
class Reporter {
 public:
  explicit Reporter(int fd) : fd_(fd) {}
  void event(long index, const Event& event);
  void fingerprint(long index, const std::string& fingerprint);
  // A recording's progress: this many frames have run.
  void frame(long frames);
  void failure(long index, const Failure& failure);
  void summary(const RunResult& result);

 private:
  void line(const std::string& text);
  int fd_;
};

// A run as the parent saw it.
struct WorkerOutcome {
  std::vector<RecordedEvent> events;  // every event the child began, with fingerprints so far
  std::optional<Failure> failure;     // an invariant, a crash, a sanitizer report or a hang
  long failedAt = -1;
  long frames = -1;       // frames a recording's player reported run; -1 for a monkey run
  bool finished = false;  // the child reached its summary
  RunResult summary;
};

struct WorkerOptions {
  int jobs = 1;              // children at once
  double hangSeconds = 120;  // a child silent this long is killed as hung
  bool quiet = false;        // the children's output and reports go nowhere
  bool keepEvents = true;    // remember every event (for run files)
};

// Runs every body in a child of its own, `jobs` at a time, and answers their outcomes in the
// order of the bodies.
std::vector<WorkerOutcome> runWorkers(const std::vector<std::function<void(Reporter&)>>& bodies,
                                      const WorkerOptions& options);

}  // namespace soak
