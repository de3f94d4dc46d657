// The interval actions on a node's properties. Each reads its starting value when it starts (so
// a repeat or a sequence picks up where the node is) and lands exactly on its end value.
#pragma once

#include <cstdint>

#include "engine/action/ActionInterval.h"
#include "engine/core/Types.h"

namespace engine {

class MoveTo : public ActionInterval {
 public:
  static MoveTo* create(double seconds, Vec2 position);
  bool init(double seconds, Vec2 position);
  void startWithTarget(Node* target) override;
  void update(float progress) override;

 private:
  Vec2 start_, end_;
};

class MoveBy : public ActionInterval {
 public:
  static MoveBy* create(double seconds, Vec2 delta);
  bool init(double seconds, Vec2 delta);
  void startWithTarget(Node* target) override;
  void update(float progress) override;

 private:
  Vec2 delta_, start_, end_;
};

// Scales both axes, or each axis to its own value, from the node's scale at start.
class ScaleTo : public ActionInterval {
 public:
  static ScaleTo* create(double seconds, float scale);
  static ScaleTo* create(double seconds, float scaleX, float scaleY);
  bool init(double seconds, float scaleX, float scaleY);
  void startWithTarget(Node* target) override;
  void update(float progress) override;

 private:
  float startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1;
};

// Turns (degrees, clockwise) the short way round to an angle: the turn is the difference brought
// into [-180, 180], so from 0 a target of 180 turns clockwise and -180 anticlockwise. The node ends
// on the target angle itself.
class RotateTo : public ActionInterval {
 public:
  static RotateTo* create(double seconds, float degrees);
  bool init(double seconds, float degrees);
  void startWithTarget(Node* target) override;
  void update(float progress) override;

 private:
  float degrees_ = 0, start_ = 0, turn_ = 0;
};

// Opacity 0-255 from the node's opacity at start. Progress outside 0..1 (back eases) is clamped
// to the valid range.
class FadeTo : public ActionInterval {
 public:
  static FadeTo* create(double seconds, uint8_t opacity);
  bool init(double seconds, uint8_t opacity);
  void startWithTarget(Node* target) override;
  void update(float progress) override;

 private:
  float start_ = 255, end_ = 255;
};

// FadeTo 255, from the opacity at start.
class FadeIn : public FadeTo {
 public:
  static FadeIn* create(double seconds);
  bool init(double seconds) { return FadeTo::init(seconds, 255); }
};

// FadeTo 0, from the opacity at start.
class FadeOut : public FadeTo {
 public:
  static FadeOut* create(double seconds);
  bool init(double seconds) { return FadeTo::init(seconds, 0); }
};

// Does nothing for its duration: the pause between the steps of a sequence.
class DelayTime : public ActionInterval {
 public:
  static DelayTime* create(double seconds);
  bool init(double seconds) { return initWithDuration(seconds); }
};

}  // namespace engine
