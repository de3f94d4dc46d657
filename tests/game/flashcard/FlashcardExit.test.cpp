// Leaving the screen: the back button, the back key, and what the screen lets go of.
#include <string>
#include <vector>

#include "Classes/shell/LoadingLayer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "tests/game/flashcard/FlashcardStage.h"

namespace flashcard_test {
namespace {

// Looks only at the first Menu among the layer's direct children and takes its first child. The
// result is null when there is no menu, when that menu is empty, or when its first child is not a
// MenuItem, so callers assert on it.
engine::MenuItem* backItem(engine::Node* layer) {
  for (engine::Node* child : layer->getChildren()) {
    if (auto* menu = dynamic_cast<engine::Menu*>(child)) {
      return menu->getChildren().empty() ? nullptr
                                         : dynamic_cast<engine::MenuItem*>(menu->getChildren()[0]);
    }
  }
  return nullptr;
}

// Meaningful only once a frame has run after the exit, because the sheets are dropped when the old
// scene leaves, not at the tap or key press.
void expectSheetsUnloaded() {
  for (const char* sheet : {"FlashCard/image/flashcardToolImg-ipad.plist",
                            "FlashCard/image/bigAndSmallImgOne-ipad.plist", kSheetTwo}) {
    EXPECT_FALSE(engine::SpriteFrameCache::instance().isSheetLoaded(sheet)) << sheet;
  }
}

TEST_F(FlashcardTest, TheBackButtonGoesStraightToANewMainMenuEvenDuringTheFlyIn) {
  // Without settling, the 0.2 s advance below stops inside the 0.5 s fly-in, so the tap lands
  // while cards are still moving.
  open(false);
  stage.advance(0.2);
  engine::MenuItem* back = backItem(stage.layer());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->getParent()->getPosition(), engine::Vec2(60, 713));
  EXPECT_EQ(back->getParent()->getZOrder(), 3);
  clearAudio();

  stage.tap(stage.centreOf(back));
  const std::vector<std::string> log = stage.audioLog();
  // Guards the slice below, which would run past the end of a shorter log. Entries after the third
  // are left unchecked.
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 3),
            (std::vector<std::string>{"stopAllEffects", "stopMusic",
                                      std::string("playEffect ") + kClick}));

  stage.frame();
  ASSERT_NE(stage.layer(), nullptr);
  EXPECT_STREQ(stage.layer()->typeName(), "VXMainScene");
  expectSheetsUnloaded();
  // The flight's pending call-backs died with the screen.
  stage.advance(1.0);
  EXPECT_STREQ(stage.layer()->typeName(), "VXMainScene");
}

TEST_F(FlashcardTest, TheBackKeyClicksAndGoesThroughTheLoadingScreen) {
  open();
  // Ends by clearing the audio log, so the click is the only effect expected after the key press.
  goToPage(5);  // the second sheet is loaded too
  EXPECT_TRUE(stage.backKey());
  EXPECT_EQ(effects(), std::vector<std::string>{kClick});

  stage.frame();
  // Unlike the back button, the key puts a loading scene in between, hence the check on the scene
  // first and on the layer only after 0.6 s.
  EXPECT_STREQ(stage.scene()->typeName(), "LoadingLayer");
  expectSheetsUnloaded();
  stage.advance(0.6);
  ASSERT_NE(stage.layer(), nullptr);
  EXPECT_STREQ(stage.layer()->typeName(), "VXMainScene");
}

TEST_F(FlashcardTest, TheLoadingScreenRoutesTargetTwoHere) {
  stage.run(LoadingLayer::initWithTargetLayer(kTargetFlashcards));
  stage.advance(0.6);
  ASSERT_NE(stage.layer(), nullptr);
  EXPECT_STREQ(stage.layer()->typeName(), "BigAndSmallFlashcardLayer");
}

}  // namespace
}  // namespace flashcard_test
