// Eases: wrap an interval action and reshape its progress. The curves are plain functions in
// `ease` (0 maps to 0 and 1 to 1 exactly); the back eases leave 0..1 on the way.
#pragma once

#include "engine/action/ActionInterval.h"

namespace engine {

namespace ease {
constexpr float kBackOvershoot = 1.70158f;
float out(float t, float rate);  // t^(1/rate)
float backIn(float t);
float backOut(float t);
float bounceOut(float t);
float sineInOut(float t);
}  // namespace ease

// Runs the inner action on the ease's clock; the inner action's own clock is not used.
class ActionEase : public ActionInterval {
 public:
  bool init(ActionInterval* inner);  // fails on a null action
  void startWithTarget(Node* target) override;
  void stop() override;
  ActionInterval* inner() const { return inner_.get(); }

 protected:
  ActionEase() = default;
  RefPtr<ActionInterval> inner_;
};

// t^(1/rate). A rate of 0 or less leaves the progress as it is.
class EaseOut : public ActionEase {
 public:
  static EaseOut* create(ActionInterval* inner, float rate);
  bool init(ActionInterval* inner, float rate);
  void update(float progress) override;

 private:
  float rate_ = 1;
};

class EaseBackIn : public ActionEase {
 public:
  static EaseBackIn* create(ActionInterval* inner);
  void update(float progress) override;
};

class EaseBackOut : public ActionEase {
 public:
  static EaseBackOut* create(ActionInterval* inner);
  void update(float progress) override;
};

class EaseBounceOut : public ActionEase {
 public:
  static EaseBounceOut* create(ActionInterval* inner);
  void update(float progress) override;
};

class EaseSineInOut : public ActionEase {
 public:
  static EaseSineInOut* create(ActionInterval* inner);
  void update(float progress) override;
};

}  // namespace engine
