// Repeat and RepeatForever: counts, restarts from the node's current state, time handed from one
// run to the next, huge counts, and zero-length actions that must not freeze a frame.
#include "engine/action/Repeat.h"

#include <vector>

#include "ActionTestStage.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/action/Sequence.h"

namespace engine::testing {
namespace {

using RepeatTest = ActionStageTest;

// A 0.1 s delay and a call-back that records the frame.
Sequence* tick(std::vector<int>& firedAt, const int& frame) {
  // Six frames of 1/60 s make up the delay, so repeated runs fire at frames 6, 12, 18 and so on.
  // Both parameters are captured by reference: the frame is read when the call-back fires, and the
  // list and counter must outlive the action.
  return Sequence::create(DelayTime::create(0.1),
                          CallFunc::create([&firedAt, &frame] { firedAt.push_back(frame); }));
}

TEST_F(RepeatTest, RunsTheCountThenCompletes) {
  // A count of 0 must fire nothing and still leave the node, 1 is the plain case, and 3 expects
  // frames 6, 12 and 18.
  for (uint32_t times : {0u, 1u, 3u}) {
    SCOPED_TRACE(times);
    std::vector<int> firedAt;
    frame_ = 0;
    Node* node = addNode();
    Repeat* repeat = Repeat::create(tick(firedAt, frame_), times);
    EXPECT_DOUBLE_EQ(repeat->duration(), 0.1 * times);
    node->runAction(repeat);
    // The six spare frames are one more period: with a count of 3, a wrong fourth run would show
    // up as an entry at frame 24.
    runFrames(6 * static_cast<int>(times) + 6);
    std::vector<int> expected;
    for (uint32_t k = 1; k <= times; ++k) expected.push_back(6 * static_cast<int>(k));
    EXPECT_EQ(firedAt, expected);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
  }
}

TEST_F(RepeatTest, RestartsFromTheNodesCurrentState) {
  Node* node = addNode();
  // Half a second is 30 frames, so 90 frames hold three runs of 10 each. If a run started again
  // from the first position, the node would end at 10 instead of 30.
  node->runAction(Repeat::create(MoveBy::create(0.5, {10, 0}), 3));
  runFrames(90);
  EXPECT_EQ(node->getPositionX(), 30);
  EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(RepeatTest, HandsLeftoverTimeToTheNextRun) {
  // 0.11 s runs end mid-frame; without the handoff each would round up to 7 frames.
  Node* node = addNode();
  int count = 0;
  node->runAction(Repeat::create(
      Sequence::create(DelayTime::create(0.11), CallFunc::create([&] { ++count; })), 10));
  // Nine runs take 0.99 s, reached in frame 60, and ten take 1.1 s, which is frame 66. Rounding up
  // to 7 frames a run would put the tenth at frame 70.
  runFrames(65);
  EXPECT_EQ(count, 9);
  runFrames(1);
  EXPECT_EQ(count, 10);
  EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(RepeatTest, AllBitsCountRunsPracticallyForever) {
  // The start button's wobble: rotate-to -20, 20, 0 repeated 4294967295 times.
  Node* node = addNode();
  Repeat* wobble =
      Repeat::create(Sequence::create({RotateTo::create(0.25, -20), RotateTo::create(0.5, 20),
                                       RotateTo::create(0.25, 0)}),
                     4294967295u);
  // One run lasts 0.25 + 0.5 + 0.25 = 1 s. The product needs a double: a float would round
  // 4294967295 to 4294967296.
  EXPECT_DOUBLE_EQ(wobble->duration(), 4294967295.0);
  EXPECT_EQ(wobble->times(), 4294967295u);
  node->runAction(wobble);
  // 315 frames are 5.25 s: five whole runs, then the first quarter second of the sixth, which has
  // just arrived at -20.
  runFrames(60 * 5 + 15);
  EXPECT_EQ(wobble->completedRuns(), 5u);
  EXPECT_FLOAT_EQ(node->getRotation(), -20);
  EXPECT_FALSE(wobble->isDone());
  EXPECT_EQ(node->numberOfRunningActions(), 1u);
}

TEST_F(RepeatTest, ZeroLengthActionsCompleteAtOnceButNeverFreezeAFrame) {
  Node* node = addNode();
  int small = 0;
  node->runAction(Repeat::create(CallFunc::create([&] { ++small; }), 3));
  runFrames(1);
  EXPECT_EQ(small, 3);

  int huge = 0;
  Repeat* endless = Repeat::create(CallFunc::create([&] { ++huge; }), 4294967295u);
  node->runAction(endless);
  // A zero-length run uses up no time, so the step has to be ended by the cap on restarts. Two
  // frames give twice the cap, and the remaining runs are left for later frames.
  runFrames(2);
  EXPECT_EQ(huge, static_cast<int>(2 * kMaxRestartsPerStep));
  EXPECT_FALSE(endless->isDone());
}

using RepeatForeverTest = ActionStageTest;

TEST_F(RepeatForeverTest, NeverCompletesAndDoesNotDrift) {
  Node* node = addNode();
  std::vector<int> firedAt;
  RepeatForever* forever = RepeatForever::create(tick(firedAt, frame_));
  node->runAction(forever);
  // 100 s of play hold 1000 runs of 0.1 s. An error of a tiny fraction of a frame in each run
  // would add up to a late entry by the end.
  runFrames(6000);
  ASSERT_EQ(firedAt.size(), 1000u);
  for (size_t k = 0; k < firedAt.size(); ++k) ASSERT_EQ(firedAt[k], 6 * static_cast<int>(k + 1));
  EXPECT_FALSE(forever->isDone());
  EXPECT_EQ(node->numberOfRunningActions(), 1u);
}

TEST_F(RepeatForeverTest, ZeroLengthActionRunsOnceAFrame) {
  Node* node = addNode();
  int count = 0;
  node->runAction(RepeatForever::create(CallFunc::create([&] { ++count; })));
  // Unlike Repeat, which restarts up to its cap within a step, this one gives a zero-length action
  // a single run per frame.
  runFrames(10);
  EXPECT_EQ(count, 10);
}

TEST_F(RepeatForeverTest, RepeatedRotateToHalfTurnStopsAfterTheFirstTurn) {
  // The celebration's images: from 0 to -180 once, then the target is where they already are.
  Node* node = addNode();
  node->runAction(RepeatForever::create(RotateTo::create(9, -180)));
  // Nine seconds are 540 frames, so the first 270 bring the node halfway, to -90. The 300 frames
  // after the full turn lie inside a second run, which starts and ends at -180.
  runFrames(270);
  EXPECT_NEAR(node->getRotation(), -90, 1e-3);
  runFrames(270);
  EXPECT_FLOAT_EQ(node->getRotation(), -180);
  runFrames(300);
  EXPECT_FLOAT_EQ(node->getRotation(), -180);
}

TEST_F(RepeatForeverTest, NullInnerActionsAreRefused) {
  EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
  EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
}

}  // namespace
}  // namespace engine::testing
