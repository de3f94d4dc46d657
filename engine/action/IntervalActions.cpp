/*
 * Moves a node's position, scale, rotation or opacity along a straight line in progress. Each
 * action keeps its end value from init, reads the node's current value in startWithTarget, and
 * mixes the two in update. MoveBy and RotateTo also work out at start what they need from that
 * value: an end point, or a signed turn. The update methods keep no running total, so each call
 * depends only on its progress and on what the start recorded.
 */
#include "engine/action/IntervalActions.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

namespace {

// Exact at both ends (a * 0 + b * 1 == b), unlike a + (b - a) * t.
float lerp(float from, float to, float t) {
  // Progress is not limited here: from 0 to 10, a progress of 1.1 gives about 11, so an ease that
  // overshoots carries the property past its end.
  return from * (1.0f - t) + to * t;
}

Vec2 lerp(Vec2 from, Vec2 to, float t) {
  return {lerp(from.x, to.x, t), lerp(from.y, to.y, t)};
}

// Into (-360, 360), keeping the sign, so 370 becomes 10 and -370 becomes -10.
float wrapDegrees(float degrees) {
  return std::fmod(degrees, 360.0f);
}

}  // namespace

// ---- MoveTo ----

MoveTo* MoveTo::create(double seconds, Vec2 position) {
  return createAutoreleased<MoveTo>(seconds, position);
}

bool MoveTo::init(double seconds, Vec2 position) {
  end_ = position;
  return initWithDuration(seconds);
}

void MoveTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getPosition();
}

void MoveTo::update(float progress) {
  target_->setPosition(lerp(start_, end_, progress));
}

// ---- MoveBy ----

MoveBy* MoveBy::create(double seconds, Vec2 delta) {
  return createAutoreleased<MoveBy>(seconds, delta);
}

bool MoveBy::init(double seconds, Vec2 delta) {
  delta_ = delta;
  return initWithDuration(seconds);
}

void MoveBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getPosition();
  // The end is worked out anew at each start, so running the same action twice moves the node
  // twice: with a delta of 10, from 0 to 10 and then from 10 to 20.
  end_ = start_ + delta_;
}

void MoveBy::update(float progress) {
  target_->setPosition(lerp(start_, end_, progress));
}

// ---- ScaleTo ----

ScaleTo* ScaleTo::create(double seconds, float scale) {
  return createAutoreleased<ScaleTo>(seconds, scale, scale);
}

ScaleTo* ScaleTo::create(double seconds, float scaleX, float scaleY) {
  return createAutoreleased<ScaleTo>(seconds, scaleX, scaleY);
}

bool ScaleTo::init(double seconds, float scaleX, float scaleY) {
  endX_ = scaleX;
  endY_ = scaleY;
  return initWithDuration(seconds);
}

void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  startX_ = target->getScaleX();
  startY_ = target->getScaleY();
}

void ScaleTo::update(float progress) {
  target_->setScaleX(lerp(startX_, endX_, progress));
  target_->setScaleY(lerp(startY_, endY_, progress));
}

// ---- RotateTo ----

RotateTo* RotateTo::create(double seconds, float degrees) {
  return createAutoreleased<RotateTo>(seconds, degrees);
}

bool RotateTo::init(double seconds, float degrees) {
  degrees_ = degrees;
  return initWithDuration(seconds);
}

void RotateTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Rotations can hold several whole turns, so both angles are wrapped first. Their difference can
  // still reach almost 720 (350 less -350 is 700), hence the outer wrap, which makes it 340; the
  // two checks below then bring it to -20. From 350 to 10 the difference is -340, which becomes
  // +20: the node turns on through 360 instead of going back.
  start_ = wrapDegrees(target->getRotation());
  turn_ = wrapDegrees(wrapDegrees(degrees_) - start_);
  if (turn_ > 180) turn_ -= 360;
  if (turn_ < -180) turn_ += 360;
}

void RotateTo::update(float progress) {
  // start + turn is the target up to whole turns; ending on the target's own value keeps the
  // angle readable for whoever asks for it next.
  target_->setRotation(progress == 1.0f ? degrees_ : start_ + turn_ * progress);
}

// ---- FadeTo, FadeIn, FadeOut ----

FadeTo* FadeTo::create(double seconds, uint8_t opacity) {
  return createAutoreleased<FadeTo>(seconds, opacity);
}

bool FadeTo::init(double seconds, uint8_t opacity) {
  end_ = opacity;
  return initWithDuration(seconds);
}

void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getOpacity();
}

void FadeTo::update(float progress) {
  // Clamped before the narrowing cast, since a uint8_t keeps only the low eight bits: 263 would
  // come out as 7, a nearly invisible node in place of an opaque one. Rounding instead of
  // truncating makes 127.5 come out as 128.
  float value = std::clamp(lerp(start_, end_, progress), 0.0f, 255.0f);
  target_->setOpacity(static_cast<uint8_t>(std::lround(value)));
}

FadeIn* FadeIn::create(double seconds) {
  return createAutoreleased<FadeIn>(seconds);
}

FadeOut* FadeOut::create(double seconds) {
  return createAutoreleased<FadeOut>(seconds);
}

// ---- DelayTime ----

DelayTime* DelayTime::create(double seconds) {
  return createAutoreleased<DelayTime>(seconds);
}

}  // namespace engine
