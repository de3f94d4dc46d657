// The win celebration as the listen game shows it: six sprites above everything, the turning
// images and the lion, the win sound, touches closed, and the return to the main menu.
#include <string>
#include <vector>

#include "Classes/listen/ListenGameScene.h"
#include "engine/scene/Sprite.h"
#include "tests/game/listen/ListenStage.h"

namespace listen_test {
namespace {

TEST_F(ListenTest, TheCelebrationCoversTheStageTurnsItsImagesAndAnimatesTheLion) {
  reach(2, 6, 3);
  if (HasFatalFailure()) return;
  tapBoard(6, 16);
  ASSERT_GE(secondsUntil([this] { return timesPlayed(kWinSound) > 0; }, 3), 0);
  EXPECT_TRUE(stage.audio().musicPath().empty());
  EXPECT_FALSE(this->game()->isTouchOpen());

  // Nothing of the game itself stands this high.
  std::vector<engine::Node*> celebration;
  for (engine::Node* n : children()) {
    if (n->getZOrder() == 101) celebration.push_back(n);
  }
  struct Expected {
    const char* image;
    engine::Vec2 at;
    float scaleX;
    float degreesAfterHalfATurn;
  };
  const Expected kSprites[] = {
      {"ListenGame/image/winLayer/winbg-ipad.png", {640, 384}, 1.25f, 0},
      {"ListenGame/image/winLayer/win5-ipad.png", {640, 384}, 1, -90},
      {"ListenGame/image/winLayer/win4-ipad.png", {640, 384}, 1, 90},
      {"ListenGame/image/winLayer/win3-ipad.png", {640, 384}, 1, -90},
      {"ListenGame/image/winLayer/win2-ipad.png", {640, 384}, 1, 90},
      {"winlion1.png", {640, 400}, 1, 0},
  };
  ASSERT_EQ(celebration.size(), std::size(kSprites));
  for (size_t i = 0; i < celebration.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(frameOf(celebration[i]), kSprites[i].image);
    EXPECT_EQ(celebration[i]->getPosition(), kSprites[i].at);
    EXPECT_FLOAT_EQ(celebration[i]->getScaleX(), kSprites[i].scaleX);
    EXPECT_FLOAT_EQ(celebration[i]->getScaleY(), 1.0f);
    EXPECT_EQ(celebration[i]->getTag(), engine::Node::kNoTag);
  }
  engine::Node* lion = celebration[5];
  for (const char* frame : {"winlion2.png", "winlion3.png", "winlion4.png", "winlion1.png"}) {
    stage.advance(0.1);
    EXPECT_EQ(frameOf(lion), frame);
  }
  // -180 and +180 turn opposite ways: 20 degrees a second each.
  stage.advance(4.5 - 0.4);
  for (size_t i = 1; i < 5; ++i) {
    EXPECT_NEAR(celebration[i]->getRotation(), kSprites[i].degreesAfterHalfATurn, 1.0f) << i;
  }

  // A touch on the game changes nothing.
  const std::vector<engine::Node*> shown = children();
  tapBoard(6, 12);
  EXPECT_EQ(children(), shown);
}

}  // namespace
}  // namespace listen_test
