// The parents' page: its picture, and the two ways back to a new main menu.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Classes/menu/StudyTargetLayer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "tests/game/menu/MenuStage.h"

namespace menu_tests {
namespace {

// Opens the parents' page afresh for each test, checks its two children, and then leaves it by the
// button and by the back key. Both ways end at the main menu within one frame; they differ in the
// sounds made before that frame.
class ParentsPageTest : public MenuStage {
 protected:
  void SetUp() override {
    stage.run(StudyTargetLayer::scene());
    // A fatal failure here also skips the test body, which uses the layer unchecked.
    ASSERT_EQ(screen(), "StudyTargetLayer");
  }
};

TEST_F(ParentsPageTest, ShowsThePictureAndABackButtonNearTheTopLeft) {
  engine::Node* page = stage.layer();
  ASSERT_EQ(page->getChildrenCount(), 2u);
  auto* picture = dynamic_cast<engine::Sprite*>(page->getChildren()[0]);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->imageName(), "studyTarget/image/CFstudyImg-ipad.jpg");
  EXPECT_EQ(picture->getPosition(), engine::Vec2(640, 384));
  EXPECT_FLOAT_EQ(picture->getScaleX(), 1.25f);
  // The picture is stretched in width only.
  EXPECT_FLOAT_EQ(picture->getScaleY(), 1.0f);
  EXPECT_EQ(picture->getZOrder(), 1);
  auto* menu = dynamic_cast<engine::Menu*>(page->getChildren()[1]);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->getPosition(), engine::Vec2(63, 707));
  EXPECT_EQ(menu->getZOrder(), 3);
}

TEST_F(ParentsPageTest, BackButtonSilencesAndClicksWhileTheBackKeyLeavesQuietly) {
  struct Way {
    const char* name;
    std::function<void()> leave;
    // Empty for the back key, which neither stops sounds nor clicks.
    std::vector<std::string> audioBeforeMenu;
  };
  const Way kWays[] = {
      {"back button",
       [&] { stage.tap(63, 707); },
       {"stopAllEffects", "stopMusic", std::string("playEffect ") + kClick}},
      {"back key", [&] { stage.backKey(); }, {}},
  };
  for (const Way& way : kWays) {
    SCOPED_TRACE(way.name);
    // The first way has already left the page, so each pass needs a new one.
    stage.run(StudyTargetLayer::scene());
    stage.audio().clear();
    way.leave();
    // Compared before the frame below, because the menu arriving in that frame starts its own
    // music.
    EXPECT_EQ(stage.audioLog(), way.audioBeforeMenu);
    EXPECT_TRUE(stage.host().calls().empty()) << "neither way goes through the host";
    stage.frame();
    EXPECT_EQ(screen(), "VXMainScene") << "straight to the menu, without the loading screen";
    EXPECT_EQ(stage.audio().musicPath(), kMenuMusic);
  }
}

}  // namespace
}  // namespace menu_tests
