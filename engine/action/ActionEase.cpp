/*
 * Reshapes the timing of a wrapped interval action while keeping its length. The inherited step
 * turns elapsed time into progress, the ease's update bends that progress through one curve, and
 * the result goes straight to the inner action's update. Starting and stopping are forwarded as
 * well, so the inner action has its target before the first update arrives.
 */
#include "engine/action/ActionEase.h"

#include <cmath>

namespace engine {

// ---- Curves ----
// Every curve is pinned at both ends, so an eased action lands exactly where its inner one would.

namespace ease {

float out(float t, float rate) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  // Guards the division below. With rate 2, t = 0.25 gives 0.25^0.5 = 0.5, a fast start; a rate
  // between 0 and 1 gives a slow one instead.
  if (rate <= 0) return t;
  return std::pow(t, 1.0f / rate);
}

float backIn(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  const float s = kBackOvershoot;
  // Negative at first: t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088, so the inner action
  // must accept progress below 0.
  return t * t * ((s + 1) * t - s);
}

float backOut(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  const float s = kBackOvershoot;
  // Shifts t to -1..0, which mirrors backIn: t = 0.5 gives about 1.088, past the end before
  // settling back.
  t -= 1;
  return t * t * ((s + 1) * t + s) + 1;
}

float bounceOut(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  constexpr float k = 7.5625f;
  if (t < 1 / 2.75f) return k * t * t;
  if (t < 2 / 2.75f) {
    // Each later arc is centred on its own lowest point, then lifted. For t = 0.5 the shifted t is
    // about -0.0455, giving 0.0156 + 0.75 = 0.7656.
    t -= 1.5f / 2.75f;
    return k * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return k * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return k * t * t + 0.984375f;
}

float sineInOut(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return -0.5f * (std::cos(static_cast<float>(M_PI) * t) - 1);
}

}  // namespace ease

// ---- ActionEase ----

bool ActionEase::init(ActionInterval* inner) {
  if (!inner) return false;
  inner_ = inner;
  // The length is read once, here.
  return initWithDuration(inner->duration());
}

void ActionEase::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  inner_->startWithTarget(target);
}

void ActionEase::stop() {
  // The base call below sets stopped_, so the inner action is told first, and a second stop does
  // not reach it again.
  if (!stopped_) inner_->stop();
  ActionInterval::stop();
}

// ---- The eases ----

EaseOut* EaseOut::create(ActionInterval* inner, float rate) {
  return createAutoreleased<EaseOut>(inner, rate);
}

bool EaseOut::init(ActionInterval* inner, float rate) {
  rate_ = rate;
  return ActionEase::init(inner);
}

void EaseOut::update(float progress) {
  inner_->update(ease::out(progress, rate_));
}

EaseBackIn* EaseBackIn::create(ActionInterval* inner) {
  return createAutoreleased<EaseBackIn>(inner);
}

void EaseBackIn::update(float progress) {
  inner_->update(ease::backIn(progress));
}

EaseBackOut* EaseBackOut::create(ActionInterval* inner) {
  return createAutoreleased<EaseBackOut>(inner);
}

void EaseBackOut::update(float progress) {
  inner_->update(ease::backOut(progress));
}

EaseBounceOut* EaseBounceOut::create(ActionInterval* inner) {
  return createAutoreleased<EaseBounceOut>(inner);
}

void EaseBounceOut::update(float progress) {
  inner_->update(ease::bounceOut(progress));
}

EaseSineInOut* EaseSineInOut::create(ActionInterval* inner) {
  return createAutoreleased<EaseSineInOut>(inner);
}

void EaseSineInOut::update(float progress) {
  inner_->update(ease::sineInOut(progress));
}

}  // namespace engine
