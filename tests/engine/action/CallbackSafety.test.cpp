// Call-backs that pull the rug: removing their own node with clean-up, stopping every action of
// their node, stopping their own action, running new actions. Whatever composite wraps the
// call-back, nothing after it may run and nothing freed may be touched (run under ASan).
#include <functional>
#include <ostream>
#include <string>

#include "ActionTestStage.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/action/Repeat.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"

namespace engine::testing {
namespace {

// Places "a 0.1 s delay, the call-back under test, then a call-back that must not run" inside
// one arrangement of composites.
struct Arrangement {
  // Also becomes part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  // Receives three newly made actions and returns the single action the node will run. The delay
  // has to come before the call-back, because the test expects the call at 0.1 s.
  std::function<Action*(FiniteTimeAction* delay, FiniteTimeAction* callback,
                        FiniteTimeAction* later)>
      build;
};

// GoogleTest finds this by argument type and prints the name instead of the struct's raw bytes.
void PrintTo(const Arrangement& a, std::ostream* os) {
  *os << a.name;
}

const Arrangement kArrangements[] = {
    {"Sequence",
     [](auto d, auto cb, auto later) {
       return Sequence::create({d, cb, later});
     }},
    {"SequenceInSequence",
     [](auto d, auto cb, auto later) { return Sequence::create(Sequence::create(d, cb), later); }},
    {"RepeatOfSequence",
     [](auto d, auto cb, auto later) {
       return Repeat::create(Sequence::create({d, cb, later}), 3);
     }},
    {"RepeatAllBitsOfSequence",
     [](auto d, auto cb, auto later) {
       // The largest 32-bit unsigned count. Read as signed it would be -1, and the repeat could
       // end before it began.
       return Repeat::create(Sequence::create({d, cb, later}), 4294967295u);
     }},
    {"RepeatOfCallback",
     [](auto d, auto cb, auto later) {
       // The call-back takes no time, so its three rounds can fall due in one frame. The count of
       // calls shows whether the repeat stops after the first.
       return Sequence::create({d, Repeat::create(cb, 3), later});
     }},
    {"RepeatForeverOfSequence",
     [](auto d, auto cb, auto later) {
       return RepeatForever::create(Sequence::create({d, cb, later}));
     }},
    {"SpawnWithCallback",
     [](auto d, auto cb, auto later) { return Sequence::create(d, Spawn::create(cb, later)); }},
    {"SpawnOfSequence",
     [](auto d, auto cb, auto later) {
       // The one-second move outlasts the chain beside it, so the spawn still has a running part
       // when the call-back stops it.
       return Spawn::create(Sequence::create({d, cb, later}), MoveBy::create(1, {1, 1}));
     }},
    {"RepeatForeverOfSpawn",
     [](auto d, auto cb, auto later) {
       // Both spawned call-backs are due in the same step, so the second must be skipped within
       // that step and no new round may begin.
       return RepeatForever::create(Sequence::create(d, Spawn::create(cb, later)));
     }},
};

// Runs every test below once for each arrangement. A test supplies only what the call-back does;
// the shared helper builds the chain, runs it and reports whether anything after it was reached.
class CallbackSafetyTest : public ActionStageTest,
                           public ::testing::WithParamInterface<Arrangement> {
 protected:
  // Runs the arrangement with `callback` at 0.1 s; checks it ran once and answers whether the
  // call-back after it ran.
  bool laterCallbackRan(Node* node, std::function<void(Node*)> callback) {
    // The call-backs refer to these locals, so the chain must not run again after this returns.
    // Each test's call-back therefore has to stop it.
    bool later = false;
    int calls = 0;
    node->runAction(GetParam().build(DelayTime::create(0.1), CallFuncN::create([&](Node* n) {
                                       ++calls;
                                       callback(n);
                                     }),
                                     CallFunc::create([&later] { later = true; })));
    // The call is due on frame 6; the four frames after it give a chain that wrongly survived time
    // to reach the later call-back.
    runFrames(10);
    EXPECT_EQ(calls, 1);
    return later;
  }
};

TEST_P(CallbackSafetyTest, RemovingItsOwnNodeWithCleanupStopsEverything) {
  bool destroyed = false;
  Node* node = TrackedNode::create(&destroyed);
  root_->addChild(node);
  // A second action, with most of its 5 s still to go, shows that clean-up takes more than the
  // chain that asked for it.
  node->runAction(MoveBy::create(5, {100, 0}));
  EXPECT_FALSE(laterCallbackRan(node, [](Node* n) { n->removeFromParent(true); }));
  // The node is gone by now and its pointer must not be used, so the remaining checks ask the root
  // and the manager.
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(root_->getChildrenCount(), 0u);
  EXPECT_EQ(ActionManager::instance().size(), 0u);
}

TEST_P(CallbackSafetyTest, StoppingAllItsNodesActionsStopsEverything) {
  Node* node = addNode();
  node->runAction(MoveBy::create(5, {100, 0}));
  EXPECT_FALSE(laterCallbackRan(node, [](Node* n) { n->stopAllActions(); }));
  EXPECT_EQ(node->numberOfRunningActions(), 0u);
  // A move still being stepped would shift x by about 3.3 over the next ten frames: 20 a second
  // for a sixth of a second.
  const float x = node->getPositionX();
  runFrames(10);
  EXPECT_EQ(node->getPositionX(), x);
}

TEST_P(CallbackSafetyTest, StoppingItsOwnActionLeavesTheOthers) {
  Node* node = addNode();
  node->runAction(MoveBy::create(5, {100, 0}));
  EXPECT_FALSE(laterCallbackRan(node, [](Node* n) {
    // The chain's own action is the one that is not the move.
    for (Action* action : std::vector<Action*>(n->runningActionsInternal())) {
      // The loop walks a copy because stopping an action changes the node's own list. The cast
      // looks at the outermost action only, so a spawn with a move inside it still counts as the
      // chain.
      if (!dynamic_cast<MoveBy*>(action)) n->stopAction(action);
    }
  }));
  EXPECT_EQ(node->numberOfRunningActions(), 1u);
}

TEST_P(CallbackSafetyTest, NewActionsRunFromTheNextFrame) {
  Node* node = addNode();
  bool stepped = false;
  bool later = laterCallbackRan(node, [&stepped](Node* n) {
    n->stopAllActions();
    // Even with no duration the move may not act inside runAction. It and the call-back after it
    // take effect in a later one of the helper's ten frames.
    n->runAction(Sequence::create(MoveTo::create(0, {42, 0}),
                                  CallFunc::create([&stepped] { stepped = true; })));
    EXPECT_NE(n->getPositionX(), 42) << "a new action waits for the next frame";
  });
  EXPECT_FALSE(later);
  EXPECT_TRUE(stepped);
  EXPECT_EQ(node->getPositionX(), 42);
  EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

INSTANTIATE_TEST_SUITE_P(All, CallbackSafetyTest, ::testing::ValuesIn(kArrangements),
                         [](const auto& info) { return std::string(info.param.name); });

using CallbackRestartTest = ActionStageTest;

TEST_F(CallbackRestartTest, RerunningItsOwnSequenceStartsItOverCleanly) {
  Node* node = addNode();
  int firstCount = 0, secondCount = 0;
  // Declared before it is filled so the call-back can refer to it. This reference also keeps the
  // sequence alive when stopAllActions lets go of it, so it can be run again.
  RefPtr<Sequence> sequence;
  sequence = Sequence::create({DelayTime::create(0.1), CallFuncN::create([&](Node* n) {
                                 // Only the first call restarts the sequence; the second lets it
                                 // go on to its end.
                                 if (++firstCount == 1) {
                                   n->stopAllActions();
                                   n->runAction(sequence.get());
                                 }
                               }),
                               CallFunc::create([&] { ++secondCount; })});
  node->runAction(sequence.get());
  runFrames(6);
  EXPECT_EQ(firstCount, 1);
  EXPECT_EQ(secondCount, 0) << "the interrupted run must not go on";
  // The rerun takes its first step on frame 7, so its 0.1 s delay is over on frame 12. At frame 11
  // nothing more may have happened; time left from the first run would make it fire early.
  runFrames(5);
  EXPECT_EQ(firstCount, 1) << "the rerun keeps its own pace";
  runFrames(1);
  EXPECT_EQ(firstCount, 2);
  EXPECT_EQ(secondCount, 1);
  EXPECT_EQ(node->numberOfRunningActions(), 0u);
  sequence.reset();  // the sequence's call-back refers to it
}

}  // namespace
}  // namespace engine::testing
