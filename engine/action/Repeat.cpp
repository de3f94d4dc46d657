/*
 * Runs one inner action repeatedly by stepping it, and on its end stopping it and starting it
 * again with the time left over. With an action of 0.5 s and a step of 0.7 s, the second run
 * begins 0.2 s in. The run counter moves on at every start and stop, which lets a step in progress
 * notice that a call-back has stopped or restarted the repeat.
 */
#include "engine/action/Repeat.h"

namespace engine {

// ---- Repeat ----

Repeat* Repeat::create(FiniteTimeAction* action, uint32_t times) {
  return createAutoreleased<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, uint32_t times) {
  if (!action) return false;
  action_ = action;
  times_ = times;
  duration_ = action->duration() * static_cast<double>(times);
  return true;
}

void Repeat::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  runs_.advance();
  overshoot_ = 0;
  completed_ = 0;
  if (times_ > 0) action_->startWithTarget(target);
}

void Repeat::step(double dt) {
  // With no runs to make, the inner action was never started; the whole step is passed on as
  // overshoot.
  if (times_ == 0) {
    done_ = true;
    overshoot_ = dt;
    return;
  }
  const unsigned run = runs_.current();
  double remaining = dt;
  for (unsigned restarts = 0;; ++restarts) {
    action_->step(remaining);
    if (runs_.current() != run) return;  // stopped or restarted by a call-back
    if (!action_->isDone()) return;
    // The overshoot is read before the action is stopped and restarted, as a new run begins with
    // its own.
    remaining = action_->overshoot();
    action_->stop();
    if (++completed_ >= times_) {
      done_ = true;
      overshoot_ = remaining;
      return;
    }
    action_->startWithTarget(target_);
    if (restarts + 1 >= kMaxRestartsPerStep) return;
  }
}

void Repeat::stop() {
  runs_.advance();
  // After the last run, step has already stopped the inner action, so it is stopped here only
  // while runs remain.
  if (!stopped_ && completed_ < times_) action_->stop();
  FiniteTimeAction::stop();
}

// ---- RepeatForever ----

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
  return createAutoreleased<RepeatForever>(action);
}

bool RepeatForever::init(FiniteTimeAction* action) {
  if (!action) return false;
  action_ = action;
  zeroLength_ = action->duration() <= 0;
  return true;
}

void RepeatForever::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  runs_.advance();
  action_->startWithTarget(target);
}

void RepeatForever::step(double dt) {
  const unsigned run = runs_.current();
  double remaining = dt;
  for (unsigned restarts = 0;; ++restarts) {
    action_->step(remaining);
    if (runs_.current() != run) return;  // stopped or restarted by a call-back
    if (!action_->isDone()) return;
    remaining = action_->overshoot();
    action_->stop();
    action_->startWithTarget(target_);
    // A zero-length run would take no time at all: once a step, or the frame never ends.
    if (zeroLength_ || restarts + 1 >= kMaxRestartsPerStep) return;
  }
}

void RepeatForever::stop() {
  // Moved on before the inner stop, so a step further up the call stack returns without touching
  // the action again.
  runs_.advance();
  if (!stopped_) action_->stop();
  Action::stop();
}

}  // namespace engine
