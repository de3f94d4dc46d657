// Repeat and RepeatForever: run an action again and again, restarting it from the node's current
// state each time (startWithTarget) and handing the time past each run's end to the next run.
#pragma once

#include <cstdint>

#include "engine/action/FiniteTimeAction.h"

namespace engine {

// Restarts allowed within one step. Only an action far shorter than a frame, or one of zero
// length repeated a huge number of times, gets there; the remaining runs go on in the next steps
// instead of freezing the frame.
constexpr unsigned kMaxRestartsPerStep = 1000;

// Runs the action `times` times. Every count is valid: 4294967295 runs practically forever, and
// the duration (action length x count) is computed in double precision.
class Repeat : public FiniteTimeAction {
 public:
  static Repeat* create(FiniteTimeAction* action, uint32_t times);
  bool init(FiniteTimeAction* action, uint32_t times);  // fails on a null action

  void startWithTarget(Node* target) override;
  void step(double dt) override;
  void stop() override;  // stops the running action

  uint32_t times() const { return times_; }
  uint64_t completedRuns() const { return completed_; }

 private:
  RefPtr<FiniteTimeAction> action_;
  uint32_t times_ = 1;
  uint64_t completed_ = 0;
  RunCounter runs_;
};

// Runs the action for as long as the node runs it; never done. A zero-length action runs once a
// step.
class RepeatForever : public Action {
 public:
  static RepeatForever* create(FiniteTimeAction* action);
  bool init(FiniteTimeAction* action);  // fails on a null action

  void startWithTarget(Node* target) override;
  void step(double dt) override;
  void stop() override;  // stops the running action
  bool isDone() const override { return false; }

 private:
  RefPtr<FiniteTimeAction> action_;
  bool zeroLength_ = false;
  RunCounter runs_;
};

}  // namespace engine
