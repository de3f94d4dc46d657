// ActionInterval: the base of actions that change a node over a duration. Time is counted in
// double precision from the very first step (no frame is lost); the step whose elapsed time reaches
// the duration applies progress 1 and reports the excess as overshoot. Duration 0 completes on the
// first step.
#pragma once

#include "engine/action/FiniteTimeAction.h"

namespace engine {

class ActionInterval : public FiniteTimeAction {
 public:
  void startWithTarget(Node* target) override;
  void step(double dt) final;
  double elapsed() const { return elapsed_; }

 protected:
  ActionInterval() = default;
  // Negative durations count as 0.
  bool initWithDuration(double seconds);

 private:
  double elapsed_ = 0;
};

}  // namespace engine
