// Touch routing: priorities, swallowing, claims, menus, and changes made during a dispatch.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/StageHarness.h"

namespace {

// Holds one "name event" entry per call, in the order of hearing. It is a global that outlives
// each test, so the fixture's SetUp empties it, and tests clear it again between taps they want to
// judge apart.
std::vector<std::string> journal;

class ProbeLayer : public engine::Layer {
 public:
  // The fields are filled in before touch is switched on, because registerWithTouchDispatcher()
  // reads priority_ and swallows_ when the layer registers.
  static ProbeLayer* create(std::string name, int priority, bool swallows, bool claims) {
    auto* l = engine::createAutoreleased<ProbeLayer>();
    l->name_ = std::move(name);
    l->priority_ = priority;
    l->swallows_ = swallows;
    l->claims_ = claims;
    l->setTouchEnabled(true);
    return l;
  }
  void registerWithTouchDispatcher() override {
    engine::TouchDispatcher::instance().addTargetedDelegate(this, priority_, swallows_);
  }
  // The entry is written before onBegan runs, so whatever the call-back changes, the journal keeps
  // the true order. The returned claim decides whether this layer also hears the moves and the end
  // of the touch.
  bool touchBegan(engine::Touch*) override {
    journal.push_back(name_ + " began");
    if (onBegan) onBegan();
    return claims_;
  }
  void touchMoved(engine::Touch*) override { journal.push_back(name_ + " moved"); }
  void touchEnded(engine::Touch*) override { journal.push_back(name_ + " ended"); }
  std::function<void()> onBegan;

 private:
  std::string name_;
  int priority_ = 0;
  bool swallows_ = false;
  bool claims_ = false;
};

class TouchDispatchTest : public ::testing::Test {
 protected:
  // Members are initialised in the order declared, so the stage exists before the scene is
  // created.
  testing_support::StageHarness stage;
  engine::Scene* scene = engine::Scene::create();
  void SetUp() override {
    journal.clear();
    stage.run(scene);
  }
  // SetUp has already put the scene on the stage, so a layer added here takes part from the next
  // touch without a frame in between.
  ProbeLayer* add(const std::string& name, int priority, bool swallows, bool claims) {
    ProbeLayer* l = ProbeLayer::create(name, priority, swallows, claims);
    scene->addChild(l);
    return l;
  }
};

// The layers are added out of order so that only the priorities -10, 0 and 10 can explain the
// result. "early" hears the start first but returns false, so it gets neither the move nor the
// end.
TEST_F(TouchDispatchTest, LowerPriorityFirstAndOnlyClaimersHearTheRest) {
  add("late", 10, false, true);
  add("early", -10, false, false);
  add("middle", 0, false, true);
  stage.press(1, 1);
  stage.move(2, 2);
  stage.release(2, 2);
  EXPECT_EQ(journal,
            (std::vector<std::string>{"early began", "middle began", "late began", "middle moved",
                                      "late moved", "middle ended", "late ended"}));
}

// "first" claims without swallowing, so the touch goes on to "menuLike", which claims and
// swallows, and "after" never hears it start. Both claimers still get the end, in priority order.
TEST_F(TouchDispatchTest, ASwallowingClaimHidesTheTouchFromLaterHandlers) {
  add("first", -2147483647, false, true);
  add("menuLike", -128, true, true);
  add("after", 0, false, true);
  stage.tap(5, 5);
  EXPECT_EQ(journal, (std::vector<std::string>{"first began", "menuLike began", "first ended",
                                               "menuLike ended"}));
}

TEST_F(TouchDispatchTest, RegistrationChangesDuringDispatchApplyAfterIt) {
  ProbeLayer* a = add("a", 0, false, true);
  ProbeLayer* b = add("b", 1, false, true);
  a->onBegan = [&] {
    b->setTouchEnabled(false);  // removed at once for this dispatch
    add("c", 2, false, true);   // heard from the next touch on
  };
  stage.tap(1, 1);
  EXPECT_EQ(journal, (std::vector<std::string>{"a began", "a ended"}));
  journal.clear();
  // Left in place, the call-back would add another "c" during the second tap.
  a->onBegan = nullptr;
  stage.tap(1, 1);
  EXPECT_EQ(journal, (std::vector<std::string>{"a began", "c began", "a ended", "c ended"}));
}

// The claim made by the press does not outlive the layer's stay on the stage: the release finds no
// "a" to call.
TEST_F(TouchDispatchTest, ALayerThatLeavesTheStageStopsHearing) {
  ProbeLayer* a = add("a", 0, false, true);
  stage.press(1, 1);
  a->removeFromParent(true);
  stage.release(1, 1);
  EXPECT_EQ(journal, (std::vector<std::string>{"a began"}));
}

// Registration changes made during a dispatch, one sequence per row: applied after the dispatch
// they must leave the same handlers as when applied at once (no dead or doubled entries, the same
// order of hearing).
struct RegistrationRow {
  const char* name;
  std::vector<bool> changes;  // setTouchEnabled(value) on layer "b", in order
};

void PrintTo(const RegistrationRow& row, std::ostream* os) {
  *os << row.name;
}

// The rows include calls that repeat the current state. "OffOnOff" is the one that leaves "b" off,
// so three handlers remain (driver, a, c); the other rows leave four.
const RegistrationRow kRegistrationRows[] = {
    {"OffThenOn", {false, true}},
    {"OffOnOff", {false, true, false}},
    {"OffOnOffOn", {false, true, false, true}},
    {"OnWhileOn", {true}},
    {"OffTwiceThenOn", {false, false, true}},
};

class RegistrationDuringDispatchTest : public TouchDispatchTest,
                                       public ::testing::WithParamInterface<RegistrationRow> {
 protected:
  // Handlers and the order they hear a tap, after the row's changes to "b" (which starts on).
  std::pair<size_t, std::vector<std::string>> outcome(bool duringDispatch) {
    // At -100 the driver hears the tap before the others, and as it neither claims nor swallows,
    // the tap still reaches them. That lets it change "b" while the dispatch is under way, before
    // "b" has had its turn.
    ProbeLayer* driver = add("driver", -100, false, false);
    ProbeLayer* a = add("a", 0, false, true);
    ProbeLayer* b = add("b", 0, false, true);
    add("c", 0, false, true);
    (void)a;
    auto apply = [b] {
      for (bool on : GetParam().changes) b->setTouchEnabled(on);
    };
    bool applied = false;
    if (duringDispatch) {
      driver->onBegan = [&] {
        // The measured tap below runs this call-back too; without the flag the row would be
        // applied a second time, in the middle of the measurement.
        if (!applied) apply();
        applied = true;
      };
      stage.tap(1, 1);
    } else {
      apply();
    }
    // Drops what the tap that applied the changes wrote, so both variants compare the measured tap
    // alone.
    journal.clear();
    stage.tap(1, 1);
    // Counted before the clean-up below, which takes the layers and their handlers away.
    const size_t handlers = engine::TouchDispatcher::instance().handlerCount();
    // Loops over a copy, because removeFromParent() changes the scene's own child list. Emptying
    // the scene lets outcome() be called twice in one test.
    for (engine::Node* child : std::vector<engine::Node*>(scene->getChildren())) {
      child->removeFromParent(true);
    }
    return {handlers, journal};
  }
};

// The expected result is not written out but taken from the same changes made outside a dispatch,
// so the rows need no lists of their own.
TEST_P(RegistrationDuringDispatchTest, ComeOutAsIfAppliedAtOnce) {
  const auto atOnce = outcome(false);
  const auto afterDispatch = outcome(true);
  EXPECT_EQ(afterDispatch.first, atOnce.first) << "handler count";
  EXPECT_EQ(afterDispatch.second, atOnce.second) << "who hears the next tap, in order";
}

INSTANTIATE_TEST_SUITE_P(Rows, RegistrationDuringDispatchTest,
                         ::testing::ValuesIn(kRegistrationRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Off and on inside the layer's own handler must leave one entry. The last step shows it was not
// doubled: a single switch-off brings the count from 1 to 0, where a second entry would remain.
TEST_F(TouchDispatchTest, AHandlerTurnedOffAndOnInOneDispatchIsRegisteredOnce) {
  ProbeLayer* a = add("a", 0, false, true);
  ASSERT_EQ(engine::TouchDispatcher::instance().handlerCount(), 1u);
  a->onBegan = [a] {
    a->setTouchEnabled(false);
    a->setTouchEnabled(true);
  };
  stage.tap(1, 1);
  EXPECT_EQ(engine::TouchDispatcher::instance().handlerCount(), 1u);
  a->onBegan = nullptr;
  a->setTouchEnabled(false);
  EXPECT_EQ(engine::TouchDispatcher::instance().handlerCount(), 0u);
}

class MenuTest : public TouchDispatchTest {
 protected:
  engine::Menu* menu = nullptr;
  engine::MenuItemSprite* item = nullptr;
  int fired = 0;
  // The base SetUp comes first, as it puts on the stage the scene that the menu then joins.
  void SetUp() override {
    TouchDispatchTest::SetUp();
    engine::Node* normal = engine::Node::create();
    normal->setContentSize(engine::Size(100, 100));
    engine::Node* selected = engine::Node::create();
    selected->setContentSize(engine::Size(100, 100));
    item = engine::MenuItemSprite::create(normal, selected, [this](engine::MenuItem*) { ++fired; });
    item->setPosition(200, 200);  // box (150..250, 150..250)
    menu = engine::Menu::create({item});
    scene->addChild(menu);
  }
};

// (210, 190) lies inside the item's box and (400, 400) outside. The press selects the item, the
// move off it deselects it, and the release out there leaves the count at 1.
TEST_F(MenuTest, FiresOnReleaseInsideOnly) {
  stage.tap(210, 190);
  EXPECT_EQ(fired, 1);
  stage.press(210, 190);
  EXPECT_TRUE(item->isSelected());
  stage.move(400, 400);
  EXPECT_FALSE(item->isSelected());
  stage.release(400, 400);
  EXPECT_EQ(fired, 1);
  stage.press(210, 190);
  stage.release(600, 600);  // no move in between: the release point still decides
  EXPECT_EQ(fired, 1);
}

// "veryFirst" sees the touch start and lets it pass; the menu then takes it, so "ordinary" at
// priority 0 writes nothing.
TEST_F(MenuTest, SwallowsAheadOfOrdinaryHandlersButAfterEarlierOnes) {
  add("veryFirst", -2147483647, false, false);
  add("ordinary", 0, false, true);
  stage.tap(200, 200);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(journal, (std::vector<std::string>{"veryFirst began"}));
}

// Each switch is put back before the next is tried, so each of the first three taps tests one
// switch alone. The last tap shows that the menu works again afterwards.
TEST_F(MenuTest, DisabledOrHiddenMenusAreDeaf) {
  menu->setEnabled(false);
  stage.tap(200, 200);
  menu->setEnabled(true);
  menu->setVisible(false);
  stage.tap(200, 200);
  menu->setVisible(true);
  menu->setTouchEnabled(false);
  stage.tap(200, 200);
  EXPECT_EQ(fired, 0);
  menu->setTouchEnabled(true);
  stage.tap(200, 200);
  EXPECT_EQ(fired, 1);
}

TEST_F(MenuTest, AnItemCallbackMayReplaceTheSceneAndRemoveItsMenu) {
  item->setCallback([this](engine::MenuItem*) {
    ++fired;
    // The menu is removed while its own item's call-back is still running, so menu and item must
    // both last until that call returns.
    menu->removeFromParent(true);
    engine::Director::instance().replaceScene(engine::Scene::create());
  });
  stage.tap(200, 200);
  stage.frame();
  EXPECT_EQ(fired, 1);
  EXPECT_NE(stage.scene(), scene);
}

// Enabling the key off the stage is remembered but has no effect until the scene runs. After the
// switch-off the count staying at 1 is what proves silence.
TEST(BackKey, GoesToLayersThatEnabledItWhileOnStage) {
  testing_support::StageHarness stage;
  struct BackLayer : engine::Layer {
    int heard = 0;
    void keyBackClicked() override { ++heard; }
  };
  auto* layer = engine::createAutoreleased<BackLayer>();
  layer->setKeypadEnabled(true);
  engine::Scene* scene = engine::Scene::create();
  scene->addChild(layer);
  EXPECT_FALSE(stage.backKey()) << "not on the stage yet";
  stage.run(scene);
  EXPECT_TRUE(stage.backKey());
  EXPECT_EQ(layer->heard, 1);
  layer->setKeypadEnabled(false);
  stage.backKey();
  EXPECT_EQ(layer->heard, 1);
}

}  // namespace
