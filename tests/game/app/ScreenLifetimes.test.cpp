// What every screen loads goes with it. Shown and then left for another scene, after one frame
// none of its textures is cached and none of its sprite sheets or preloaded sounds is held; built
// and dropped without ever being shown, it leaves no sheet and no preloaded sound behind.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "Classes/contest/BigSmallLayer.h"
#include "Classes/contest/FatThinLayer.h"
#include "Classes/contest/TallShortLayer.h"
#include "Classes/flashcard/BigAndSmallFlashcardLayer.h"
#include "Classes/menu/PlayerTVEnd.h"
#include "Classes/menu/StudyTargetLayer.h"
#include "Classes/menu/VXMainScene.h"
#include "Classes/shell/ANDROIDPlayMovie.h"
#include "Classes/shell/LoadingLayer.h"
#include "engine/action/ActionManager.h"
#include "engine/core/Ref.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "tests/support/StageHarness.h"

namespace {

struct ScreenRow {
  const char* name;
  std::function<engine::Scene*()> build;
  // What a child does on it before leaving (so that what it loads later is loaded too).
  std::function<void(testing_support::StageHarness&)> play;
};

void PrintTo(const ScreenRow& row, std::ostream* os) {
  *os << row.name;
}

const ScreenRow kScreens[] = {
    {"MainMenu", &VXMainScene::scene,
     [](testing_support::StageHarness& stage) { stage.advance(2); }},
    {"ParentsPage", &StudyTargetLayer::scene,
     [](testing_support::StageHarness& stage) { stage.advance(1); }},
    {"VideoEndScreen", &PlayerTVEnd::scene,
     [](testing_support::StageHarness& stage) { stage.advance(3); }},
    {"Flashcards", &BigAndSmallFlashcardLayer::scene,
     [](testing_support::StageHarness& stage) {
       stage.advance(2);  // the cards fly in
       // Past page 4 the second picture sheet loads.
       auto* cards = dynamic_cast<BigAndSmallFlashcardLayer*>(stage.layer());
       ASSERT_NE(cards, nullptr);
       for (int page = 0; page < 6; ++page) {
         cards->jumpNxtPage();
         stage.advance(1);
       }
     }},
    {"LoadingScreen", [] { return LoadingLayer::initWithTargetLayer(kTargetFlashcards); },
     [](testing_support::StageHarness& stage) { stage.advance(0.3); }},
    {"TallShortContest", &TallShortLayer::scene,
     [](testing_support::StageHarness& stage) {
       stage.advance(1.1);
       for (int i = 0; i < 30; ++i) stage.tap(450, 676);  // up to the full-grown tree
       stage.advance(1);
     }},
    {"BigSmallContest", &BigSmallLayer::scene,
     [](testing_support::StageHarness& stage) {
       stage.advance(3.1);
       stage.tap(stage.centreOf(stage.find({5})));
       stage.advance(6);  // a bee has come
     }},
    {"FatThinContest", &FatThinLayer::scene,
     [](testing_support::StageHarness& stage) {
       stage.advance(2);
       stage.tap(161, 237);
       stage.advance(20);  // through the doors and the next set of mice
     }},
};

// Effects preloaded and not unloaded since, by path.
std::map<std::string, int> preloadsHeld(const engine::RecordingAudioBackend& audio) {
  std::map<std::string, int> held;
  for (const auto& call : audio.calls()) {
    if (call.op == "preloadEffect") ++held[call.path];
    if (call.op == "unloadEffect" && --held[call.path] == 0) held.erase(call.path);
  }
  return held;
}

std::string joined(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& name : names) out += name + " ";
  return out;
}

class ScreenLifetimeTest : public ::testing::TestWithParam<ScreenRow> {
 protected:
  void TearDown() override {
    if (ANDROIDPlayMovie* player = ANDROIDPlayMovie::sharePlayer()) player->moviePlayEnd();
  }
  testing_support::StageHarness stage;
};

TEST_P(ScreenLifetimeTest, LeftForAnotherSceneItsTexturesSheetsAndSoundsGoWithinAFrame) {
  stage.run(GetParam().build());
  GetParam().play(stage);
  ASSERT_GT(engine::TextureCache::instance().size(), 0u) << "the screen showed its art";

  engine::Director::instance().replaceScene(engine::Scene::create());
  stage.frame();
  EXPECT_EQ(engine::TextureCache::instance().size(), 0u)
      << "still cached: " << joined(engine::TextureCache::instance().keys());
  EXPECT_EQ(engine::TextureCache::instance().announcedCount(), 0u)
      << "a picture it had decoded ahead is still on its way";
  EXPECT_EQ(engine::SpriteFrameCache::instance().size(), 0u) << "a sheet is still loaded";
  EXPECT_TRUE(preloadsHeld(stage.audio()).empty()) << "a preloaded sound is still held";
}

TEST_P(ScreenLifetimeTest, BuiltButNeverShownItLeavesNoSheetAndNoSoundBehind) {
  // Two taps in one frame: the first screen is replaced before it ever runs.
  engine::Director::instance().replaceScene(GetParam().build());
  engine::Director::instance().replaceScene(engine::Scene::create());
  stage.frame();
  EXPECT_EQ(engine::SpriteFrameCache::instance().size(), 0u) << "a sheet is still loaded";
  EXPECT_TRUE(preloadsHeld(stage.audio()).empty()) << "a preloaded sound is still held";
  EXPECT_EQ(engine::ActionManager::instance().size(), 0u) << "its actions went with it";
  EXPECT_EQ(engine::TextureCache::instance().announcedCount(), 0u)
      << "a picture it had decoded ahead is still on its way";
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, ScreenLifetimeTest, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

// The intro video's player holds the first scene until the video ends; a second request
// supersedes it, and the scene it held (never shown) goes with what it loaded.
TEST(VideoPlayerLifetime, ASupersededPlayersSceneLeavesNoSheetBehind) {
  testing_support::StageHarness stage;
  engine::Scene* menu = VXMainScene::scene();
  menu->retain();  // passes to the player
  ANDROIDPlayMovie::create(menu)->PlayVideo();
  stage.frame();
  ASSERT_GT(engine::SpriteFrameCache::instance().size(), 0u);
  engine::Scene* next = engine::Scene::create();
  next->retain();
  ANDROIDPlayMovie::create(next)->PlayVideo();
  stage.frame();
  EXPECT_EQ(engine::SpriteFrameCache::instance().size(), 0u) << "the menu's sheet is still loaded";
  EXPECT_EQ(engine::ActionManager::instance().size(), 0u);
  ANDROIDPlayMovie::sharePlayer()->moviePlayEnd();
}

}  // namespace
