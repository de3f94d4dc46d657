// The hidden bottom panel: never shown, yet its buttons, words and toggle answer touches.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "Classes/menu/VXMainScene.h"
#include "engine/scene/Sprite.h"
#include "tests/game/menu/MenuStage.h"

namespace menu_tests {
namespace {

// The panel sits 142 below the stage origin: a panel button at panel y 140 spans stage y -57..53,
// its word at panel y 56 spans stage y -109..-63.
struct PanelPress {
  // Drives the main menu's hidden panel with raw touches and reads the outcome from its child
  // sprites, the host and audio records and the running screen. PanelStage starts a new menu for
  // each test and clears both records, so counts cover only what the test does. A table of touch
  // points feeds two parameterized tests, one releasing on the spot and one after sliding away;
  // the toggle test uses the fixture directly.
  const char* name;
  engine::Vec2 at;                                        // stage units
  std::vector<std::pair<int, const char*>> whilePressed;  // panel tag -> frame
  std::vector<std::pair<int, const char*>> afterMiss;     // after a release outside
};

const PanelPress kPresses[] = {
    {"learn button",
     {470, 20},
     {{104, "btn1end.png"}, {4, "bword1.png"}},
     {{104, "btn1begin.png"}, {4, "aword1.png"}}},
    {"learn word",
     {470, -86},
     {{4, "bword1.png"}, {104, "btn1end.png"}},
     {{4, "aword1.png"}, {104, "btn1begin.png"}}},
};

void PrintTo(const PanelPress& press, std::ostream* out) {
  *out << press.name;
}

class PanelStage : public MenuStage {
 protected:
  void SetUp() override {
    stage.run(VXMainScene::scene());
    // Found by position, not by tag: the panel must stay the first child of the menu's layer, or
    // the lookups below search the wrong node.
    panel = stage.layer()->getChildren().front();
    stage.host().clear();
    stage.audio().clear();
  }

  // A missing child and a child that is no sprite both give "<missing>", so a wrong tag fails a
  // comparison instead of dereferencing null.
  std::string frameOf(int tag) const {
    auto* sprite = dynamic_cast<engine::Sprite*>(panel->getChildByTag(tag));
    return sprite ? sprite->imageName() : "<missing>";
  }

  void expectFrames(const std::vector<std::pair<int, const char*>>& frames) const {
    for (const auto& [tag, frame] : frames) EXPECT_EQ(frameOf(tag), frame) << "panel tag " << tag;
  }

  engine::Node* panel = nullptr;
};

class PanelTest : public PanelStage, public ::testing::WithParamInterface<PanelPress> {};

TEST_P(PanelTest, ReleaseInsideStartsTheButtonsActionAfterItsSwell) {
  const PanelPress& row = GetParam();
  stage.press(row.at.x, row.at.y);
  expectFrames(row.whilePressed);
  stage.release(row.at.x, row.at.y);
  // The release alone must not reach the host; the action waits for the swell to end.
  EXPECT_TRUE(stage.host().calls().empty());

  stage.advance(0.1);
  // Tag 104 is the button, so it swells even when the press landed on the word.
  EXPECT_NEAR(panel->getChildByTag(104)->getScale(), 1.1, 0.02);
  stage.advance(0.2);
  EXPECT_EQ(analyticsEvents(), std::vector<std::string>{"learn"});
  EXPECT_EQ(clicks(), 1);
  // loadingTarget() gives 0 without a loading screen, so 2 also proves that the screen is running.
  EXPECT_EQ(loadingTarget(), 2);
}

TEST_P(PanelTest, ReleaseOutsideRestoresBothFramesAndStartsNothing) {
  const PanelPress& row = GetParam();
  stage.press(row.at.x, row.at.y);
  // Stage y 400 lies above both areas, whose highest edge is 53.
  stage.move(470, 400);
  stage.release(470, 400);
  expectFrames(row.afterMiss);
  stage.advance(1.0);
  EXPECT_TRUE(stage.host().calls().empty());
  EXPECT_EQ(screen(), "VXMainScene");
  EXPECT_FALSE(panel->isVisible()) << "pressing never shows the panel";
}

INSTANTIATE_TEST_SUITE_P(MainMenu, PanelTest, ::testing::ValuesIn(kPresses), [](const auto& info) {
  std::string name = info.param.name;
  for (char& c : name) {
    // Test names may hold only letters, digits and underscores: "learn word" becomes "learn_word".
    if (c == ' ') c = '_';
  }
  return name;
});

TEST_F(PanelStage, ToggleOnlyChangesItsOwnLook) {
  // The toggle's hit area spans stage x 0..150, y -12..138; the visible picture takes the press.
  struct ToggleCase {
    bool showVisible;
    int pressedTag;
    const char* pressedFrame;
  };
  for (const ToggleCase& c :
       {ToggleCase{true, 99, "showEnd.png"}, ToggleCase{false, 98, "hiddenEnd.png"}}) {
    SCOPED_TRACE(c.pressedFrame);
    panel->getChildByTag(99)->setVisible(c.showVisible);
    panel->getChildByTag(98)->setVisible(!c.showVisible);
    // Both passes share one stage, so without this the second would count two clicks.
    stage.audio().clear();

    stage.press(75, 60);
    // The click belongs to the press, before any release.
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(frameOf(c.pressedTag), c.pressedFrame);
    stage.release(75, 60);
    expectFrames({{98, "hiddenBegin.png"}, {99, "showBegin.png"}});
  }
  stage.advance(1.0);
  EXPECT_TRUE(stage.host().calls().empty());
  EXPECT_EQ(screen(), "VXMainScene");
  EXPECT_FALSE(panel->isVisible());
}

}  // namespace
}  // namespace menu_tests
