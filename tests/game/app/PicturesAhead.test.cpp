// Play never stops for a picture: whatever a screen may show next (later in play, or on a screen
// a tap builds at once) is decoding on the worker threads before it is asked for. A play-through
// of every screen and every way between them, as a child plays, with the engine's count of
// images decoded off the workers read after each part.
//
// The harness's time is simulated while the workers' is real: after every frame the test lets
// the queue finish what it was given, as the workers would in the frame's real sixteen
// milliseconds and the seconds before a child's next move. A picture asked for in the frame its
// decode was started still counts (the build waits for it, or decodes it itself).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "Classes/listen/ListenGameScene.h"
#include "Classes/menu/PlayerTVEnd.h"
#include "Classes/seabeach/seabeach_data.h"
#include "Classes/shell/ANDROIDPlayMovie.h"
#include "Classes/shell/TargetScenes.h"
#include "engine/render/DecodeQueue.h"
#include "engine/render/ImageDecoding.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TextureCache.h"
#include "tests/support/StageHarness.h"

namespace {

class PicturesAheadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    stage.run(buildTargetScene(kTargetMainMenu));  // at launch, under the intro video
    settle();
    startCounting();
  }
  void TearDown() override {
    if (ANDROIDPlayMovie* player = ANDROIDPlayMovie::sharePlayer()) player->moviePlayEnd();
  }

  void settle() { engine::DecodeQueue::instance().waitUntilIdle(); }
  void startCounting() {
    decodedBefore = engine::imagesDecodedOffWorkers();
    engine::TextureCache::instance().resetStats();
  }
  void advance(double seconds) {
    for (long i = std::lround(seconds * 60); i > 0; --i) {
      stage.frame();
      settle();
    }
  }
  void tap(engine::Vec2 at) {
    stage.tap(at);
    settle();
  }
  std::string screen() const {
    engine::Scene* scene = stage.scene();
    if (scene && std::strcmp(scene->typeName(), "Scene") != 0) return scene->typeName();
    return stage.layer() ? stage.layer()->typeName() : "";
  }
  // Nothing since the last check was decoded on the main thread, nor waited for.
  void expectNothingDecodedOnTheSpot(const char* part) {
    EXPECT_EQ(engine::imagesDecodedOffWorkers() - decodedBefore, 0u)
        << part << ": pictures decoded on the main thread";
    EXPECT_EQ(engine::TextureCache::instance().stats().waited, 0u)
        << part << ": the main thread waited for a decode started on the spot";
    startCounting();
  }
  void expectScreen(const char* typeName) { ASSERT_EQ(screen(), typeName); }

  // Drags the sea-and-beach things, in their order, onto their outlines as each one waits on its
  // plate.
  void sortEveryThing() {
    for (int i = 0; i < seabeach::kThingCount; ++i) {
      const int tag = seabeach::kThings[i].tag;
      engine::Node* thing = nullptr;
      for (int frame = 0; frame < 600; ++frame) {
        thing = stage.find({tag});
        if (thing && thing->numberOfRunningActions() == 0 && thing->getPositionY() == 690 &&
            thing->getPositionX() > 0 && thing->getPositionX() < 1280) {
          break;
        }
        advance(testing_support::StageHarness::kFrame);
      }
      engine::Node* outline = stage.find({tag + seabeach::kOutlineTagOffset});
      ASSERT_TRUE(thing && outline) << tag;
      const engine::Vec2 from = thing->getPosition(), to = outline->getPosition();
      stage.press(from.x, from.y);
      stage.move(to.x, to.y);
      stage.release(to.x, to.y);
      settle();
    }
  }

  testing_support::StageHarness stage;
  unsigned long decodedBefore = 0;
};

constexpr engine::Vec2 kLearn{87, 484}, kListen{321, 400}, kPractice{945, 473}, kPlay{1188, 415};
constexpr engine::Vec2 kParents{1159, 714}, kTelevision{611, 361};
constexpr engine::Vec2 kSwitchRight{161, 57}, kSwitchLeft{59, 57};

TEST_F(PicturesAheadTest, TheMenuAndItsSideScreens) {
  advance(2);
  tap(kParents);
  advance(1.5);
  expectScreen("StudyTargetLayer");
  tap({63, 707});  // its back button: a new main menu at once
  advance(2);
  expectScreen("VXMainScene");
  expectNothingDecodedOnTheSpot("parents' page and back");

  tap(kTelevision);
  advance(0.5);
  ANDROIDPlayMovie::sharePlayer()->moviePlayEnd();
  advance(2);
  expectScreen("PlayerTVEnd");
  engine::Node* again = stage.find(
      {PlayerTVEnd::kTagSignboard, PlayerTVEnd::kTagWatchAgain, PlayerTVEnd::kTagWatchAgain});
  ASSERT_NE(again, nullptr);
  tap(stage.centreOf(again));
  advance(0.5);
  ANDROIDPlayMovie::sharePlayer()->moviePlayEnd();
  advance(2);
  stage.backKey();  // through the loading screen
  advance(1.5);
  expectScreen("VXMainScene");
  expectNothingDecodedOnTheSpot("the video's end screen, watched again, and back");
}

TEST_F(PicturesAheadTest, EveryFlashcardAndBack) {
  tap(kLearn);
  advance(3);
  expectScreen("BigAndSmallFlashcardLayer");
  for (int page = 1; page < 12; ++page) {
    tap({1213, 73});
    advance(1.5);
  }
  tap({60, 713});
  advance(2);
  expectScreen("VXMainScene");
  expectNothingDecodedOnTheSpot("flashcards paged through and back");
}

TEST_F(PicturesAheadTest, TheListenGameWonAndItsCelebration) {
  tap(kListen);
  advance(2);
  expectScreen("ListenGameScene");
  auto* game = dynamic_cast<ListenGameScene*>(stage.layer());
  ASSERT_NE(game, nullptr);
  game->win();
  advance(6);
  expectScreen("VXMainScene");
  expectNothingDecodedOnTheSpot("listen game won, celebrated and back");
}

TEST_F(PicturesAheadTest, TheSeaAndBeachSortedAndItsCelebration) {
  tap(kPractice);
  advance(2);
  expectScreen("TreeAndSandLayer");
  sortEveryThing();
  if (HasFatalFailure()) return;
  advance(8);
  expectScreen("VXMainScene");
  expectNothingDecodedOnTheSpot("sea and beach sorted, celebrated and back");
}

TEST_F(PicturesAheadTest, TheContestsPlayedAndSwitchedAmong) {
  tap(kPlay);
  advance(1.1);
  expectScreen("TallShortLayer");
  for (int i = 0; i < 36; ++i) stage.tap(450, 676);  // the left tree grows to its last picture
  for (int i = 0; i < 8; ++i) stage.tap(834, 676);
  advance(17);  // the count runs out, the words slide in, the next round starts
  expectNothingDecodedOnTheSpot("a tall/short round");

  tap(kSwitchRight);
  advance(1.6);
  expectScreen("FatThinLayer");
  for (int i = 0; i < 6; ++i) stage.tap(161, 237);
  for (int i = 0; i < 2; ++i) stage.tap(926, 225);
  advance(18);  // the doors close, the sign drops, the next mice sit down
  expectNothingDecodedOnTheSpot("to fat/thin and a round");

  tap(kSwitchRight);
  advance(3.1);
  expectScreen("BigSmallLayer");
  for (int tag : {5, 5, 5, 5, 5, 5, 5, 5, 6, 6, 6}) {
    if (engine::Node* child = stage.find({tag})) stage.tap(stage.centreOf(child));
  }
  advance(13);  // balloons burst, the count runs out, the curtain rises
  expectNothingDecodedOnTheSpot("to big/small and a round");

  tap(kSwitchRight);
  advance(2);
  expectScreen("FatThinLayer");
  tap(kSwitchLeft);
  advance(2);
  expectScreen("TallShortLayer");
  tap({63, 707});
  advance(2);
  expectScreen("VXMainScene");
  expectNothingDecodedOnTheSpot("switched back to fat/thin, tall/short and the menu");
}

}  // namespace
