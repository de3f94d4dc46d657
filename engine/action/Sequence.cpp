/*
 * Keeps an index to the one action that is running and steps only that one. When it finishes, the
 * loop stops it, starts the next and steps it with the time left, so one call can pass through
 * several actions. A change in the run counter ends the loop at once, because a call-back may have
 * reset the index.
 */
#include "engine/action/Sequence.h"

namespace engine {

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
  return createAutoreleased<Sequence>(actions);
}

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
  return createAutoreleased<Sequence>(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(FiniteTimeAction* first, FiniteTimeAction* second) {
  return createAutoreleased<Sequence>(std::vector<FiniteTimeAction*>{first, second});
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
  actions_.reserve(actions.size());
  for (FiniteTimeAction* action : actions) {
    if (!action) continue;
    actions_.emplace_back(action);
    duration_ += action->duration();
  }
  return true;
}

void Sequence::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  runs_.advance();
  overshoot_ = 0;
  current_ = 0;
  if (!actions_.empty()) actions_[0]->startWithTarget(target);
}

void Sequence::step(double dt) {
  const unsigned run = runs_.current();
  double remaining = dt;
  while (current_ < actions_.size()) {
    FiniteTimeAction* action = actions_[current_].get();
    action->step(remaining);
    if (runs_.current() != run) return;  // stopped or restarted by a call-back
    if (!action->isDone()) return;
    remaining = action->overshoot();
    action->stop();
    if (++current_ < actions_.size()) actions_[current_]->startWithTarget(target_);
  }
  // Reached when the last action finishes, or at once for an empty sequence, which hands on the
  // whole step as overshoot.
  done_ = true;
  overshoot_ = remaining;
}

void Sequence::stop() {
  runs_.advance();
  // Once all actions are done the index equals the size, and there is nothing left to stop.
  if (!stopped_ && current_ < actions_.size()) actions_[current_]->stop();
  FiniteTimeAction::stop();
}

}  // namespace engine
