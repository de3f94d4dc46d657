// ActionInstant: acts once, on its first step, and passes that whole step on as overshoot, so a
// sequence goes straight on to its next action in the same frame.
#pragma once

#include "engine/action/FiniteTimeAction.h"

namespace engine {

class ActionInstant : public FiniteTimeAction {
 public:
  void startWithTarget(Node* target) override;
  // Marks the action done, then calls update(1), where subclasses act.
  void step(double dt) final;

 protected:
  ActionInstant() = default;
};

}  // namespace engine
