// Ease curves at their ends and middle, back eases leaving 0..1, and eased actions landing exactly
// on their inner action's end.
#include "engine/action/ActionEase.h"

#include <functional>

#include "ActionTestStage.h"
#include "engine/action/IntervalActions.h"

namespace engine::testing {
namespace {

// Checks eases in two layers: the bare curve functions at chosen points, then the same kinds of
// curve wrapped round a one-second move and stepped through the stage's frames. The layers must
// agree, since the position half-way is the curve's value at 0.5 times the 100 units moved. The
// remaining tests cover what a curve outside 0..1 does to opacity, and creation without an inner
// action.
struct CurvePoint {
  const char* curve;
  std::function<float(float)> f;
  float t;
  float expected;
};

// The rate works as the exponent 1/rate: rate 0.5 squares 0.5 to 0.25, and rate 2 takes the root
// of 0.25, giving 0.5. The bounce samples 0.2, 0.5, 0.8 and 0.95 fall one in each of the curve's
// four arcs, so a wrong branch shows up.
const CurvePoint kPoints[] = {
    {"out rate 0.5", [](float t) { return ease::out(t, 0.5f); }, 0, 0},
    {"out rate 0.5", [](float t) { return ease::out(t, 0.5f); }, 0.5f, 0.25f},
    {"out rate 0.5", [](float t) { return ease::out(t, 0.5f); }, 1, 1},
    {"out rate 2", [](float t) { return ease::out(t, 2); }, 0.25f, 0.5f},
    {"backIn", ease::backIn, 0, 0},
    {"backIn", ease::backIn, 0.5f, -0.0876975f},
    {"backIn", ease::backIn, 1, 1},
    {"backOut", ease::backOut, 0, 0},
    {"backOut", ease::backOut, 0.5f, 1.0876975f},
    {"backOut", ease::backOut, 1, 1},
    {"bounceOut", ease::bounceOut, 0, 0},
    {"bounceOut", ease::bounceOut, 0.2f, 0.3025f},
    {"bounceOut", ease::bounceOut, 0.5f, 0.765625f},
    {"bounceOut", ease::bounceOut, 0.8f, 0.94f},
    {"bounceOut", ease::bounceOut, 0.95f, 0.9845313f},
    {"bounceOut", ease::bounceOut, 1, 1},
    {"sineInOut", ease::sineInOut, 0, 0},
    {"sineInOut", ease::sineInOut, 0.25f, 0.1464466f},
    {"sineInOut", ease::sineInOut, 0.5f, 0.5f},
    {"sineInOut", ease::sineInOut, 1, 1},
};

TEST(EaseCurve, StandardValues) {
  for (const CurvePoint& p : kPoints) {
    EXPECT_NEAR(p.f(p.t), p.expected, 1e-5f) << p.curve << " at " << p.t;
  }
}

TEST(EaseCurve, BackEasesLeaveTheUnitRangeOnTheWay) {
  // Starting from the ends of the unit range means a curve that never left it would keep 0 and 1
  // and fail below.
  float lowest = 0, highest = 1;
  for (int i = 0; i <= 100; ++i) {
    lowest = std::min(lowest, ease::backIn(i / 100.0f));
    highest = std::max(highest, ease::backOut(i / 100.0f));
  }
  // The true extreme may lie between two of the sampled points, which the tolerance allows for.
  EXPECT_NEAR(lowest, -0.1, 0.005);  // the well-known 10% overshoot
  EXPECT_NEAR(highest, 1.1, 0.005);
}

using EasedActionTest = ActionStageTest;

TEST_F(EasedActionTest, ShapesProgressAndLandsOnTheEnd) {
  const struct {
    const char* name;
    std::function<ActionInterval*(ActionInterval*)> wrap;
    float midway;  // x after half the time, moving 0 -> 100
  } eases[] = {
      {"EaseOut", [](ActionInterval* a) { return EaseOut::create(a, 0.5f); }, 25},
      {"EaseBackIn", [](ActionInterval* a) { return EaseBackIn::create(a); }, -8.76975f},
      {"EaseBackOut", [](ActionInterval* a) { return EaseBackOut::create(a); }, 108.76975f},
      {"EaseBounceOut", [](ActionInterval* a) { return EaseBounceOut::create(a); }, 76.5625f},
      {"EaseSineInOut", [](ActionInterval* a) { return EaseSineInOut::create(a); }, 50},
  };
  for (const auto& e : eases) {
    SCOPED_TRACE(e.name);
    Node* node = addNode();
    ActionInterval* eased = e.wrap(MoveTo::create(1, {100, 0}));
    // The wrapper takes over the inner action's length; the frame counts below rely on it.
    EXPECT_DOUBLE_EQ(eased->duration(), 1.0);
    node->runAction(eased);
    // Thirty frames of 1/60 s are half the duration, so the curve is read at 0.5.
    runFrames(30);
    EXPECT_NEAR(node->getPositionX(), e.midway, 1e-3);
    runFrames(30);
    // Compared exactly, unlike the midway value: no rounding from the curve or the summed steps
    // may remain at the end.
    EXPECT_EQ(node->getPositionX(), 100);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
  }
}

TEST_F(EasedActionTest, BackEasedFadeStaysInTheOpacityRange) {
  Node* node = addNode();
  node->setOpacity(0);
  node->runAction(EaseBackIn::create(FadeIn::create(1)));
  // At a third of the way the curve gives about -0.089, which would be an opacity near -23. It has
  // to be held at 0, not wrap round to a high value.
  runFrames(20);
  EXPECT_EQ(node->getOpacity(), 0);  // the curve dips below 0 here
  runFrames(40);
  EXPECT_EQ(node->getOpacity(), 255);
}

TEST(EaseCreate, NullInnerActionIsRefused) {
  // One ease without a rate and one with it: both hand back null instead of a wrapper round
  // nothing.
  EXPECT_EQ(EaseBounceOut::create(nullptr), nullptr);
  EXPECT_EQ(EaseOut::create(nullptr, 2), nullptr);
}

}  // namespace
}  // namespace engine::testing
