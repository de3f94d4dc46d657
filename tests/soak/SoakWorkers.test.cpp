// Runs in child processes: whatever ends a child (an invariant, a crash, a sanitizer's exit, a
// hang), the parent has every event the child began and says how it ended.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

#include "tests/soak/Workers.h"

namespace {

using namespace soak;

// The x makes each tap different, so that the test can tell which event came through the pipe.
Event tapAt(float x) {
  Event e;
  e.kind = EventKind::Tap;
  e.a = engine::Vec2(x, 1);
  return e;
}

// Reports three events, then ends as `end` says.
std::function<void(Reporter&)> threeEventsThen(std::function<void(Reporter&)> end) {
  return [end](Reporter& reporter) {
    for (long i = 0; i < 3; ++i) {
      reporter.event(i, tapAt(static_cast<float>(i)));
      reporter.fingerprint(i, "f=" + std::to_string(i));
    }
    end(reporter);
  };
}

// Each case sends the same three events and then ends in its own way, so the differences between
// outcomes come from the ending alone.
TEST(SoakWorkers, EveryWayAChildEndsIsToldWithTheEventsItBegan) {
  struct Case {
    const char* label;
    std::function<void(Reporter&)> end;
    const char* kind;  // "" for a run that passed
  };
  const Case kCases[] = {
      {"passes", [](Reporter& r) { r.summary(RunResult{}); }, ""},
      {"breaks an invariant",
       [](Reporter& r) {
         // The tab also divides kind from message on the wire, so the reporter turns it into a
         // space; the last check of the test looks for that.
         r.failure(2, Failure{"stuck", "a message\twith a tab"});
         r.summary(RunResult{});
       },
       "stuck"},
      {"crashes", [](Reporter&) { std::raise(SIGSEGV); }, "crash"},
      {"aborts", [](Reporter&) { std::abort(); }, "crash"},
      {"finishes, then exits as a sanitizer does",
       [](Reporter& r) {
         // The summary has arrived and no failure was told, so the exit status 1 is the one sign
         // of trouble left.
         r.summary(RunResult{});
         std::_Exit(1);
       },
       "sanitizer"},
      {"hangs", [](Reporter&) { std::this_thread::sleep_for(std::chrono::seconds(30)); }, "hang"},
  };
  std::vector<std::function<void(Reporter&)>> bodies;
  for (const Case& c : kCases) bodies.push_back(threeEventsThen(c.end));
  WorkerOptions options;
  // All children run at once. The one that sleeps for 30 seconds is killed after about one second
  // of silence, so the test need not wait for it.
  options.jobs = static_cast<int>(bodies.size());
  options.hangSeconds = 1;
  options.quiet = true;
  const std::vector<WorkerOutcome> outcomes = runWorkers(bodies, options);
  ASSERT_EQ(outcomes.size(), std::size(kCases));
  for (size_t i = 0; i < outcomes.size(); ++i) {
    SCOPED_TRACE(kCases[i].label);
    const WorkerOutcome& outcome = outcomes[i];
    ASSERT_EQ(outcome.events.size(), 3u);
    EXPECT_EQ(toLine(outcome.events[2].event), toLine(tapAt(2)));
    EXPECT_EQ(outcome.events[2].fingerprint, "f=2");
    if (kCases[i].kind[0] == '\0') {
      EXPECT_FALSE(outcome.failure.has_value());
      continue;
    }
    ASSERT_TRUE(outcome.failure.has_value());
    EXPECT_EQ(outcome.failure->kind, kCases[i].kind);
    // Three events have the indices 0 to 2. The broken invariant reports 2 itself; for the other
    // endings the parent works it out from the events it holds.
    EXPECT_EQ(outcome.failedAt, 2);
  }
  EXPECT_EQ(outcomes[1].failure->message, "a message with a tab");
}

}  // namespace
