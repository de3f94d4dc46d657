/*
 * Steps every unfinished action with the same time and is done once none is left running. Each
 * action is stopped in the step in which it finishes, and its own done flag then keeps later steps
 * and stop from touching it again. As in the other composites, a changed run counter makes a step
 * return early.
 */
#include "engine/action/Spawn.h"

#include <algorithm>

namespace engine {

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
  return createAutoreleased<Spawn>(actions);
}

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
  return createAutoreleased<Spawn>(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(FiniteTimeAction* first, FiniteTimeAction* second) {
  return createAutoreleased<Spawn>(std::vector<FiniteTimeAction*>{first, second});
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
  actions_.reserve(actions.size());
  for (FiniteTimeAction* action : actions) {
    if (!action) continue;
    actions_.emplace_back(action);
    duration_ = std::max(duration_, action->duration());
  }
  return true;
}

void Spawn::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  runs_.advance();
  overshoot_ = 0;
  for (auto& action : actions_) action->startWithTarget(target);
}

void Spawn::step(double dt) {
  const unsigned run = runs_.current();
  bool allDone = true;
  // The longest action finishes last, with the least time to spare.
  double leftover = dt;
  for (auto& action : actions_) {
    if (action->isDone()) continue;
    action->step(dt);
    if (runs_.current() != run) return;  // stopped or restarted by a call-back
    if (action->isDone()) {
      // If two actions end in this step with 0.08 s and 0.03 s to spare, the spawn ended with the
      // later one, so 0.03 s is passed on. With no actions the whole step is left over.
      leftover = std::min(leftover, action->overshoot());
      action->stop();
    } else {
      allDone = false;
    }
  }
  if (!allDone) return;
  done_ = true;
  overshoot_ = leftover;
}

void Spawn::stop() {
  runs_.advance();
  if (!stopped_) {
    for (auto& action : actions_) {
      if (!action->isDone()) action->stop();
    }
  }
  FiniteTimeAction::stop();
}

}  // namespace engine
