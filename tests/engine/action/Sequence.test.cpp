// Sequences and spawns: call-backs land in the frame their time is reached, leftover time passes
// on so chains do not drift, and zero-length steps complete in the step that reaches them.
#include "engine/action/Sequence.h"

#include <cmath>
#include <vector>

#include "ActionTestStage.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/action/Spawn.h"

namespace engine::testing {
namespace {

// The frame (1-based) on which `seconds` of stage time have passed.
// The margin stands for float durations: 600 links of 0.1f are 60 s, not 60.0000009 s.
int frameReaching(double seconds) {
  // Rounds up because a time is noticed at the first frame at or past it: 0.11 s is 6.6 frames and
  // gives 7. Without the margin, 6.0000001 would give 7 as well, though the stage fires in frame
  // 6.
  return static_cast<int>(std::ceil(seconds * 60 - 1e-3));
}

using SequenceTest = ActionStageTest;

struct DelayCase {
  double delay;
  int expectedFrame;
};

TEST_F(SequenceTest, DelayThenCallBackFiresInTheFrameTheDelayIsReached) {
  // The float literals are a little off their decimal values once widened to double: 0.1f lies
  // just above 0.1, so an exact comparison would fire in frame 7. A zero delay still needs a step
  // to run in, hence frame 1.
  const DelayCase cases[] = {
      {0.1, 6}, {0.1f, 6}, {0.6f, 36}, {0.25, 15}, {0.11, 7}, {1.0 / 60, 1}, {0, 1}, {2.3f, 138},
  };
  for (const DelayCase& c : cases) {
    SCOPED_TRACE(c.delay);
    int firedAt = -1;
    frame_ = 0;
    addNode()->runAction(
        Sequence::create(DelayTime::create(c.delay), CallFunc::create([&] { firedAt = frame_; })));
    // Two extra frames let a late call-back report its wrong frame instead of leaving -1, which
    // stands for no call at all.
    runFrames(c.expectedFrame + 2);
    EXPECT_EQ(firedAt, c.expectedFrame);
  }
}

TEST_F(SequenceTest, LongChainsDoNotDrift) {
  // Frame-aligned steps would drift through float rounding; unaligned ones without the handoff.
  const struct {
    // Kept as a double so that 0.1 and the widened 0.1f stay different inputs.
    double step;
    int links;
  } chains[] = {{0.1, 600}, {0.11, 200}, {0.1f, 600}};
  for (const auto& chain : chains) {
    SCOPED_TRACE(chain.step);
    std::vector<int> firedAt;
    std::vector<FiniteTimeAction*> links;
    for (int i = 0; i < chain.links; ++i) {
      links.push_back(DelayTime::create(chain.step));
      links.push_back(CallFunc::create([&] { firedAt.push_back(frame_); }));
    }
    frame_ = 0;
    Node* node = addNode();
    node->runAction(Sequence::create(links));
    // For 200 links of 0.11 s this is 22 s, or 1320 frames, plus one. Links rounded up to 7 frames
    // each would need 1400, and the count below would fall short.
    runFrames(frameReaching(chain.step * chain.links) + 1);
    // Must stop the test on a mismatch, because the loop below indexes one entry per link.
    ASSERT_EQ(firedAt.size(), static_cast<size_t>(chain.links));
    for (int k = 1; k <= chain.links; ++k) {
      ASSERT_EQ(firedAt[k - 1], frameReaching(chain.step * k)) << "link " << k;
    }
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
  }
}

TEST_F(SequenceTest, RunsStrictlyInOrderAndZeroLengthStepsCompleteWhenReached) {
  Node* node = addNode();
  std::vector<int> order;
  // Frame 1 runs the first call-back and the zero fade-in, then waits. Frame 6 ends the delay,
  // runs the zero fade-out and the second call-back, and starts the move. Frame 12 ends the move
  // and runs the last call-back.
  node->runAction(Sequence::create({
      CallFunc::create([&] { order.push_back(1); }),
      FadeIn::create(0),
      DelayTime::create(0.1),
      FadeOut::create(0),
      CallFunc::create([&] { order.push_back(2); }),
      MoveTo::create(0.1, {60, 0}),
      CallFuncN::create([&](Node* n) { order.push_back(n == node ? 3 : -1); }),
  }));
  // Set after the action was added and before its first step, so the 255 below can come only from
  // the zero-length fade-in putting its end value in place.
  node->setOpacity(10);
  runFrames(1);
  EXPECT_EQ(order, std::vector<int>({1}));
  EXPECT_EQ(node->getOpacity(), 255);
  runFrames(5);
  EXPECT_EQ(order, std::vector<int>({1, 2}));
  EXPECT_EQ(node->getOpacity(), 0);
  EXPECT_EQ(node->getPositionX(), 0) << "the move starts from progress 0 in the same frame";
  runFrames(6);
  EXPECT_EQ(order, std::vector<int>({1, 2, 3}));
  EXPECT_EQ(node->getPositionX(), 60);
}

TEST_F(SequenceTest, DurationIsTheSumAndNestingKeepsTime) {
  Sequence* inner = Sequence::create(DelayTime::create(0.2), MoveBy::create(0.3, {10, 0}));
  // The null entry is skipped and adds no time, leaving 0.2 + 0.3 + 0.5 s.
  Sequence* outer = Sequence::create({inner, nullptr, DelayTime::create(0.5)});
  EXPECT_DOUBLE_EQ(outer->duration(), 1.0);
  Node* node = addNode();
  node->runAction(outer);
  // The inner move ended at frame 30, so x is already 10, but the outer delay keeps the action
  // alive until frame 60.
  runFrames(59);
  EXPECT_EQ(node->getPositionX(), 10);
  EXPECT_EQ(node->numberOfRunningActions(), 1u);
  runFrames(1);
  EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(SequenceTest, EmptySequenceCompletesOnTheNextFrame) {
  Node* node = addNode();
  // With no links there is no time to wait for, so the first step is enough for the node to drop
  // the action.
  node->runAction(Sequence::create(std::vector<FiniteTimeAction*>{}));
  runFrames(1);
  EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

using SpawnTest = ActionStageTest;

TEST_F(SpawnTest, RunsSideBySideForTheLongestDuration) {
  Node* node = addNode();
  int firedAt = -1;
  Spawn* spawn = Spawn::create({MoveTo::create(1, {100, 0}), FadeTo::create(0.5, 0),
                                CallFunc::create([&] { firedAt = frame_; })});
  // The longest member counts, not the sum, which would be 1.5.
  EXPECT_DOUBLE_EQ(spawn->duration(), 1.0);
  int afterAt = -1;
  node->runAction(Sequence::create(spawn, CallFunc::create([&] { afterAt = frame_; })));
  // At 0.5 s the fade has just ended, the move is halfway, and the call-back is long past, having
  // fired in the first frame.
  runFrames(30);
  EXPECT_EQ(firedAt, 1);
  EXPECT_EQ(node->getOpacity(), 0);
  EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
  // Frame 59 is one short of the longest member's end, so the action behind the spawn must still
  // be waiting.
  runFrames(29);
  EXPECT_EQ(afterAt, -1);
  runFrames(1);
  EXPECT_EQ(afterAt, 60);
  EXPECT_EQ(node->getPositionX(), 100);
}

TEST_F(SpawnTest, ZeroLengthSpawnPassesTheWholeStepOn) {
  // A bite's "vanish and start eating" step: fade-out in 0 s together with a call-back.
  Node* node = addNode();
  int firedAt = -1;
  node->runAction(Sequence::create({
      DelayTime::create(0.4),
      Spawn::create(FadeOut::create(0), CallFunc::create([] {})),
      CallFunc::create([&] { firedAt = frame_; }),
  }));
  // The delay is reached in frame 24. The 25th frame is there to expose a spawn that kept the step
  // to itself, since the following call-back would then fire one frame late.
  runFrames(25);
  EXPECT_EQ(firedAt, 24);
  EXPECT_EQ(node->getOpacity(), 0);
}

}  // namespace
}  // namespace engine::testing
