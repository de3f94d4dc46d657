// Both ways out, at any moment: the back button straight to a new main menu, the back key through
// the loading screen with a click; and what the screen lets go of.
#include <string>
#include <vector>

#include "Classes/shell/LoadingLayer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/SpriteFrameCache.h"
#include "tests/game/seabeach/SeaBeachStage.h"

namespace seabeach_test {
namespace {

using Sounds = std::vector<std::string>;
using SeaBeachExitTest = SeaBeachTest;

engine::MenuItem* backItem(engine::Node* layer) {
  for (engine::Node* child : layer->getChildren()) {
    if (auto* menu = dynamic_cast<engine::Menu*>(child)) {
      return menu->getChildren().empty() ? nullptr
                                         : dynamic_cast<engine::MenuItem*>(menu->getChildren()[0]);
    }
  }
  return nullptr;
}

TEST_F(SeaBeachExitTest, BackButtonAndBackKeyLeaveAtAnyMoment) {
  struct Case {
    const char* name;
    int placed;
    double after;  // seconds after the last drop (or the set-up)
    bool key;
  };
  const Case cases[] = {
      {"button while the first shells arrive", 0, 0.2, false},
      {"button under the surf", 20, 2.0, false},
      {"key under the surf", 20, 2.0, true},
      {"button during the celebration", 36, 3.0, false},
      {"key during the celebration", 36, 3.0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open();
    placeUpTo(c.placed);
    stage.advance(c.after);
    clearAudio();

    if (c.key) {
      EXPECT_TRUE(stage.backKey());
    } else {
      engine::MenuItem* back = backItem(stage.layer());
      ASSERT_NE(back, nullptr);
      stage.tap(stage.centreOf(back));
    }
    const Sounds leaving = stage.audioLog();
    Sounds expected = {"stopAllEffects", "stopMusic"};
    if (c.key) expected.push_back(std::string("playEffect ") + kClick);
    EXPECT_EQ(leaving, expected);

    stage.frame();
    EXPECT_EQ(screen(), c.key ? "LoadingLayer" : "VXMainScene");
    for (const std::string& sheet : kSheets) {
      EXPECT_FALSE(engine::SpriteFrameCache::instance().isSheetLoaded(sheet)) << sheet;
    }
    if (c.key) {
      EXPECT_EQ(dynamic_cast<LoadingLayer*>(stage.scene())->targetScene, kTargetMainMenu);
      stage.advance(0.6);
      EXPECT_EQ(screen(), "VXMainScene");
    }
    // The pending steps of the game (the celebration's way back among them) died with it.
    clearAudio();
    stage.advance(6.0);
    EXPECT_EQ(screen(), "VXMainScene");
    for (const std::string& line : stage.audioLog()) {
      EXPECT_EQ(line.find("TreeAndSandLayer/"), std::string::npos) << line;
      EXPECT_NE(line, "stopAllEffects");
    }
  }
}

}  // namespace
}  // namespace seabeach_test
