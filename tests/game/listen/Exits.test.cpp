// Both ways out, during the lights and during the celebration: what they stop, where they lead,
// and that nothing the screen had pending runs after it is gone.
#include <string>
#include <vector>

#include "Classes/listen/ListenGameScene.h"
#include "Classes/shell/LoadingLayer.h"
#include "engine/core/Ref.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "tests/game/listen/ListenStage.h"

namespace listen_test {
namespace {

// One way of leaving the listen game at one moment; the two flags are crossed into the four cases
// run below, and the name becomes the test's suffix.
struct Exit {
  const char* name;
  bool backKey;  // else the back button
  bool duringCelebration;
};

void PrintTo(const Exit& exit, std::ostream* out) {
  *out << exit.name;
}

class Exits : public ListenTest, public ::testing::WithParamInterface<Exit> {
 protected:
  // Loses all six levels of layout 2, one wrong tap each, since a wrong tap ends a level just as a
  // right sequence does. It then stops one second into the celebration. A fatal failure in here
  // only leaves this helper, so the caller has to check HasFatalFailure().
  void playWrongToTheCelebration() {
    open();
    start(2);
    for (int level = 1; level <= 6; ++level) {
      waitForHand();
      // Board 11 is wrong unless the sequence starts with it, in which case 12 is tapped instead.
      tapBoard(level, sequenceOf(2, level)[0] == 11 ? 12 : 11);
    }
    ASSERT_GE(secondsUntil([this] { return timesPlayed(kWinSound) > 0; }, 4), 0);
    stage.advance(1.0);
  }
  // Finds the button by type, as the first item of the first menu on the layer.
  engine::Vec2 backButton() const {
    for (engine::Node* child : children()) {
      if (dynamic_cast<engine::Menu*>(child)) return stage.centreOf(child->getChildren().at(0));
    }
    ADD_FAILURE() << "no back button";
    return {};
  }
};

TEST_P(Exits, LeaveAtOnceAndNothingPendingRunsAfterwards) {
  const Exit& e = GetParam();
  if (e.duringCelebration) {
    playWrongToTheCelebration();
    if (HasFatalFailure()) return;
  } else {
    open();
    start(1);
    stage.advance(2.5);  // board 12 is lit and spoken
    ASSERT_NE(node(51), nullptr);
  }
  // Marks where the record stands, so that only what the exit itself adds is compared.
  const size_t before = stage.timeline().size();
  if (e.backKey) {
    EXPECT_TRUE(stage.backKey());
  } else {
    stage.tap(backButton());
  }
  // The order counts: the click comes after stopAllEffects, which would otherwise silence it too.
  std::vector<std::string> expected = {"host sendMSG_stopEffect", "audio stopAllEffects",
                                       "audio stopMusic"};
  if (e.backKey) expected.push_back(std::string("audio playEffect ") + kClick);
  EXPECT_EQ(std::vector<std::string>(stage.timeline().begin() + before, stage.timeline().end()),
            expected);

  // One frame lets the scene change take place. The button leads straight to the menu, while the
  // back key passes through the loading screen, which needs a further 0.6 s.
  stage.frame();
  if (e.backKey) {
    auto* loading = dynamic_cast<LoadingLayer*>(stage.scene());
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->targetScene, kTargetMainMenu);
    stage.advance(0.6);
  }
  ASSERT_EQ(runningLayer(), "VXMainScene");
  // The screen's delays (the next prompt, the celebration's return) died with it.
  engine::Scene* menu = stage.scene();
  stage.host().clear();
  // Well past the 5 s after which the celebration returns to the menu by itself; a surviving delay
  // would show up as a new scene or a host call.
  stage.advance(12.0);
  EXPECT_EQ(stage.scene(), menu);
  EXPECT_TRUE(stage.host().calls().empty());
}

INSTANTIATE_TEST_SUITE_P(All, Exits,
                         ::testing::Values(Exit{"BackButtonDuringTheLights", false, false},
                                           Exit{"BackKeyDuringTheLights", true, false},
                                           Exit{"BackButtonDuringTheCelebration", false, true},
                                           Exit{"BackKeyDuringTheCelebration", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListenTest, BothWaysOutGoOnWhenTheHostCannotStopItsSound) {
  for (bool backKey : {false, true}) {
    SCOPED_TRACE(backKey ? "back key" : "back button");
    stage.host().removeMethod(testing_support::HostDouble::kActivity, "sendMSG_stopEffect", "()V");
    open();
    // Cleared after opening, so the "jni:" entry looked for below comes from the exit.
    stage.logs().clear();
    if (backKey) {
      stage.backKey();
    } else {
      game()->backMenu();
    }
    EXPECT_TRUE(stage.logs().contains("jni:"));
    stage.advance(0.7);
    EXPECT_EQ(runningLayer(), "VXMainScene");
  }
}

// The sheets are held for the screen's whole life, through the celebration and its exit, and let
// go with the screen.
TEST_F(ListenTest, TheSheetsStayLoadedUntilTheScreenIsGone) {
  const char* kSheets[] = {"ListenGame/image/ipad/s23ImgOne-ipad.plist",
                           "ListenGame/image/ipad/s23ImgTwo-ipad.plist",
                           "ListenGame/image/winLayer/s13winlionimg-ipad.plist"};
  open();
  game()->win();
  // Just short of the celebration's 5 s; the 0.2 s further down carries it over the end.
  stage.advance(4.9);
  for (const char* sheet : kSheets) {
    EXPECT_TRUE(engine::SpriteFrameCache::instance().isSheetLoaded(sheet)) << sheet;
  }
  // Taken while the layer is still on stage, because the scene change would otherwise free it and
  // its sheets at once.
  engine::RefPtr<engine::Node> screen(stage.layer());
  stage.advance(0.2);
  ASSERT_EQ(runningLayer(), "VXMainScene");
  // Left the stage, not yet freed: the lion still has its frames.
  for (const char* sheet : kSheets) {
    EXPECT_TRUE(engine::SpriteFrameCache::instance().isSheetLoaded(sheet)) << sheet;
  }
  // Drops the last reference, which destroys the layer and lets the sheets go.
  screen.reset();
  for (const char* sheet : kSheets) {
    EXPECT_FALSE(engine::SpriteFrameCache::instance().isSheetLoaded(sheet)) << sheet;
  }
}

TEST_F(ListenTest, TheLoadingScreenRoutesTargetFourHere) {
  stage.run(LoadingLayer::initWithTargetLayer(kTargetListenGame));
  stage.advance(0.6);
  EXPECT_EQ(runningLayer(), "ListenGameScene");
}

}  // namespace
}  // namespace listen_test
