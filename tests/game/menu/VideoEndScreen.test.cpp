// The video end screen: pushed above the menu when the host reports the end of the video, its
// falling signboard, and its back and watch-again buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/menu/VXMainScene.h"
#include "engine/core/Ref.h"
#include "engine/director/Director.h"
#include "tests/game/menu/MenuStage.h"

namespace menu_tests {
namespace {

using testing_support::HostCall;
using testing_support::HostDouble;

class VideoEndScreenTest : public MenuStage {
 protected:
  // The menu's television asks for the video; the host then reports its end, as the native
  // method does.
  void SetUp() override {
    stage.run(VXMainScene::scene());
    stage.tap(611, 361);
    stage.advance(0.2);
    ASSERT_NE(ANDROIDPlayMovie::sharePlayer(), nullptr);
    reportVideoEnd();
  }

  void reportVideoEnd() {
    stage.host().clear();
    stage.audio().clear();
    ANDROIDPlayMovie::sharePlayer()->moviePlayEnd();
    stage.frame();
  }

  engine::Node* signboard() const { return stage.find({210}); }
  engine::Node* item(int tag) const { return stage.find({210, tag, tag}); }
  size_t sceneCount() const { return engine::Director::instance().sceneStackSize(); }
};

TEST_F(VideoEndScreenTest, EndScreenIsPushedAboveTheMenuWhichFallsSilent) {
  EXPECT_EQ(screen(), "PlayerTVEnd");
  EXPECT_EQ(sceneCount(), 2u) << "the menu stays underneath";
  EXPECT_EQ(ANDROIDPlayMovie::sharePlayer(), nullptr);
  EXPECT_EQ(stage.audioLog(), std::vector<std::string>{"stopMusic"}) << "the menu left the stage";
  EXPECT_FALSE(stage.audio().musicPlaying());

  ASSERT_NE(signboard(), nullptr);
  EXPECT_EQ(signboard()->getZOrder(), 2);
  ASSERT_NE(item(101), nullptr);
  ASSERT_NE(item(102), nullptr);
  EXPECT_EQ(signboard()->getChildByTag(101)->getPosition(), engine::Vec2(165, 197));
  EXPECT_EQ(signboard()->getChildByTag(102)->getPosition(), engine::Vec2(384, 197));
  EXPECT_EQ(signboard()->getChildByTag(101)->getZOrder(), 8);
}

TEST_F(VideoEndScreenTest, SignboardWaitsASecondThenLandsBouncingHalfASecondLater) {
  stage.advance(0.9);
  EXPECT_EQ(signboard()->getPosition(), engine::Vec2(640, 1050));
  stage.advance(0.65);
  EXPECT_NEAR(signboard()->getPositionX(), 640, 0.01);
  EXPECT_NEAR(signboard()->getPositionY(), 515, 0.01);
  stage.advance(1.0);
  EXPECT_NEAR(signboard()->getPositionY(), 515, 0.01);
}

TEST_F(VideoEndScreenTest, BackButtonWorksWhileTheSignboardFalls) {
  stage.advance(1.2);
  ASSERT_GT(signboard()->getPositionY(), 515);
  tapNode(item(101));
  EXPECT_EQ(clicks(), 1);
  stage.frame();
  EXPECT_EQ(loadingTarget(), 1);
}

TEST_F(VideoEndScreenTest, BackKeyInTheFirstSecondLeavesAtOnceThroughTheLoadingScreen) {
  stage.advance(0.3);
  EXPECT_TRUE(stage.backKey());
  EXPECT_EQ(clicks(), 1);
  stage.frame();
  EXPECT_EQ(loadingTarget(), 1);
  stage.advance(0.5);
  EXPECT_EQ(stage.audio().musicPath(), "") << "no music until the new menu";
  stage.advance(0.15);
  EXPECT_EQ(screen(), "VXMainScene");
  EXPECT_EQ(stage.audio().musicPath(), kMenuMusic);
}

TEST_F(VideoEndScreenTest, WatchAgainPlaysVideoOneThenPushesAFreshEndScreen) {
  stage.advance(1.6);
  engine::Node* first = stage.layer();
  tapNode(item(102));
  EXPECT_EQ(clicks(), 1);
  HostCall video{HostDouble::kActivity, "sendMSG_PlayVedio", "(I)V", 1, std::nullopt};
  EXPECT_EQ(stage.host().callsNamed("sendMSG_PlayVedio"), std::vector<HostCall>{video});
  stage.advance(0.5);
  EXPECT_EQ(stage.layer(), first) << "nothing changes until the host reports the end";

  reportVideoEnd();
  EXPECT_EQ(screen(), "PlayerTVEnd");
  EXPECT_NE(stage.layer(), first);
  EXPECT_EQ(sceneCount(), 3u);
  EXPECT_EQ(signboard()->getPosition(), engine::Vec2(640, 1050));
  stage.advance(1.55);
  EXPECT_NEAR(signboard()->getPositionY(), 515, 0.01);
}

TEST_F(VideoEndScreenTest, LeavingTheEndScreenTakesTheScenesStackedBelowItAlong) {
  // Watched twice: the menu and the first end screen lie under the second.
  stage.advance(1.6);
  tapNode(item(102));
  reportVideoEnd();
  ASSERT_EQ(sceneCount(), 3u);
  const size_t objectsWithThreeScenes = engine::Ref::liveObjects();

  EXPECT_TRUE(stage.backKey());
  stage.advance(0.7);
  EXPECT_EQ(screen(), "VXMainScene");
  EXPECT_EQ(sceneCount(), 1u) << "the old menu and end screen would never show again";
  EXPECT_LT(engine::Ref::liveObjects(), objectsWithThreeScenes);
}

// The host reports the video's end and, before the next frame, the child's finger lands on the
// parents button of the menu still showing: the end screen waits to cover the menu while the
// menu leaves for the parents' page.
class VideoEndRaceTest : public MenuStage {};

TEST_F(VideoEndRaceTest, AScreenLeftAsTheEndScreenArrivesLeavesNoSceneBehind) {
  stage.run(VXMainScene::scene());
  stage.tap(611, 361);
  stage.advance(0.2);
  ASSERT_NE(ANDROIDPlayMovie::sharePlayer(), nullptr);
  ANDROIDPlayMovie::sharePlayer()->moviePlayEnd();
  stage.press(1159, 714);
  stage.release(1159, 714);
  stage.advance(1.0);
  EXPECT_EQ(screen(), "StudyTargetLayer");
  EXPECT_EQ(engine::Director::instance().sceneStackSize(), 1u)
      << "the menu and the end screen would lie under the parents' page for good";
}

}  // namespace
}  // namespace menu_tests
