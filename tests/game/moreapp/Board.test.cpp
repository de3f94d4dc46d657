// The more-apps board on the stage: its nodes, the drop, swing and pull-up cycle, the rotation
// through the catalogue's icons across boards, and the tap on the icon.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Classes/plugins/ads/VXMoreIconLayer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/game/moreapp/MoreAppsStage.h"

namespace moreapp_testing {
namespace {

// Steps a more-apps board through time and reads its height, swing angle and icon texture at
// chosen moments. Tests that need a rotation first cache the pictures and let the catalogue go
// idle, then place the board, because it picks its first icon on being placed. The others switch
// the network off or script an empty list. The rotation index lives in the catalogue, so it
// outlasts a board and the next one goes on from it.
constexpr float kHiddenY = 768 + 200;
// The board drops from 968 to 798, so it travels 170 each way.
constexpr float kRestingY = 768 + 30;

class BoardTest : public MoreAppsStage {
 protected:
  // The catalogue names these icons, all cached with real pictures, and is idle before the board.
  void catalogueWithCachedIcons(const std::vector<std::string>& letters) {
    for (size_t i = 0; i < letters.size(); ++i) {
      // The files must be there before catalogue() below makes the catalogue, which lists the
      // folder at that moment. Icon i gets picture i, so the second letter holds iconPicture(1).
      cacheFile(iconName(letters[i]), iconPicture(static_cast<int>(i)));
    }
    scriptCatalogue(letters);
    catalogue();
    // One answer, the goods list, is enough: with every icon cached no picture is requested, and
    // the catalogue is idle straight after.
    deliver(1);
    ASSERT_FALSE(catalogue()->isBusy());
    ASSERT_EQ(catalogue()->getIconsArray().size(), letters.size());
  }

  VXMoreIconLayer* placeBoard() {
    // The scene is made once and later boards join the same layer, so a test can remove one board
    // and place the next without changing screens.
    if (!screen) {
      engine::Scene* scene = engine::Scene::create();
      screen = engine::Layer::create();
      scene->addChild(screen);
      stage.run(scene);
    }
    VXMoreIconLayer* board = VXMoreIconLayer::createTheMoreIcon();
    screen->addChild(board);
    return board;
  }

  static engine::Sprite* normalIcon(VXMoreIconLayer* board) {
    return dynamic_cast<engine::Sprite*>(board->getIconItem()->normalImage());
  }
  // The file the icon shows: the cache name, or the default icon's resource path.
  std::string shownIcon(VXMoreIconLayer* board) const {
    // The texture's name is the path it was loaded from. Cutting the cache folder off leaves a
    // name that compares directly with iconName(), while the default icon's path does not start
    // with that folder and stays whole.
    const std::string name = normalIcon(board)->displayFrame()->getTexture()->name();
    const std::string cache = cachePath();
    return name.rfind(cache, 0) == 0 ? name.substr(cache.size()) : name;
  }
  size_t logLinesStarting(const std::string& prefix) const {
    size_t n = 0;
    // The cast drops const only to reach the log, which is read and not changed.
    for (const std::string& line : const_cast<BoardTest*>(this)->stage.logs().lines()) {
      n += line.rfind(prefix, 0) == 0 ? 1 : 0;
    }
    return n;
  }

  engine::Layer* screen = nullptr;
};

TEST_F(BoardTest, HangsTheDefaultIconOnAHiddenBoard) {
  // Offline with an empty cache there is no icon to rotate to, so the default one stays.
  stage.host().setBooleanResult("isNetWorkOk", false);
  VXMoreIconLayer* layer = placeBoard();
  engine::Sprite* board = layer->getBoard();
  EXPECT_EQ(layer->getChildByTag(1), board);
  EXPECT_EQ(board->getZOrder(), 1);
  EXPECT_EQ(board->imageName(), "moreapp/more_board.png");
  EXPECT_EQ(board->getAnchorPoint(), engine::Vec2(0.52f, 0.67f));
  EXPECT_FLOAT_EQ(board->getScale(), 0.5f);
  EXPECT_EQ(board->getPosition(), engine::Vec2(100, kHiddenY));

  auto* menu = dynamic_cast<engine::Menu*>(board->getChildByTag(1));
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->getZOrder(), 1);
  EXPECT_EQ(menu->getAnchorPoint(), engine::Vec2(0, 0));
  EXPECT_EQ(menu->getPosition(), engine::Vec2(0, 0));
  engine::MenuItemSprite* item = layer->getIconItem();
  EXPECT_EQ(menu->getChildByTag(1), item);
  EXPECT_EQ(item->getPosition(), engine::Vec2(120, 130));
  auto* pressed = dynamic_cast<engine::Sprite*>(item->selectedImage());
  ASSERT_NE(pressed, nullptr);
  EXPECT_EQ(pressed->imageName(), "moreapp/more_icon_default.png");
  EXPECT_EQ(pressed->getColor(), engine::Color3B(166, 166, 166));
  EXPECT_EQ(shownIcon(layer), "moreapp/more_icon_default.png");
}

TEST_F(BoardTest, DropsSwingsAndIsPulledUpForTheNextIconEvery16Seconds) {
  catalogueWithCachedIcons({"a", "b"});
  VXMoreIconLayer* layer = placeBoard();
  engine::Sprite* board = layer->getBoard();
  EXPECT_EQ(shownIcon(layer), iconName("a"));

  stage.advance(0.25);
  EXPECT_FLOAT_EQ(board->getPositionY(), kHiddenY) << "waits 0.3 s";
  stage.advance(0.7);  // 0.95 s
  EXPECT_NEAR(board->getPositionY(), kRestingY, 0.5);
  EXPECT_NEAR(board->getRotation(), 0, 0.01) << "still until 1.2 s";
  stage.advance(2.3);  // 3.25 s: one swing of 2 s from 1.2 s
  // The first swing runs from 1.2 s to 3.2 s and ends at 12 degrees; the reading comes 0.05 s
  // later, hence the tolerance of 0.2.
  EXPECT_NEAR(board->getRotation(), 12, 0.2);
  stage.advance(2.0);  // 5.25 s
  EXPECT_NEAR(board->getRotation(), -12, 0.2);

  stage.advance(10.7);  // 15.95 s
  EXPECT_NEAR(board->getPositionY(), kRestingY, 0.5);
  // Still the first icon just before 16 s: the change belongs to the end of the pull-up, when the
  // board is out of sight.
  EXPECT_EQ(shownIcon(layer), iconName("a"));
  stage.advance(0.45);  // 16.4 s: straightened, waiting
  EXPECT_NEAR(board->getRotation(), 0, 0.01);
  EXPECT_NEAR(board->getPositionY(), kRestingY, 0.5);
  stage.advance(0.75);  // 17.15 s: up, the next icon on
  EXPECT_NEAR(board->getPositionY(), kHiddenY, 0.5);
  EXPECT_EQ(shownIcon(layer), iconName("b"));
  stage.advance(0.9);  // 18.05 s: down again
  EXPECT_NEAR(board->getPositionY(), kRestingY, 0.5);

  // The 16 s wait started again when the board was up (17.1 s): the next pull-up is at 33.1 s.
  stage.advance(15.0);  // 33.05 s
  EXPECT_NEAR(board->getPositionY(), kRestingY, 0.5);
  EXPECT_EQ(shownIcon(layer), iconName("b"));
  // The pull-up begun at 33.1 s takes 1.1 s, so the change of icon falls at 34.2 s, the very end
  // of this step.
  stage.advance(1.15);  // 34.2 s
  EXPECT_EQ(shownIcon(layer), iconName("a")) << "wrapped to the start";
}

TEST_F(BoardTest, AnEmptyCatalogueKeepsTheDefaultIconAndIsAskedOnlyAtSetUp) {
  scriptCatalogue({});
  VXMoreIconLayer* layer = placeBoard();  // the board makes the catalogue, which asks at once
  deliver(1);
  EXPECT_FALSE(catalogue()->isBusy());
  // Long enough for two pull-ups, which would start at 16 s and 33.1 s if there were icons.
  stage.advance(40);
  EXPECT_NEAR(layer->getBoard()->getPositionY(), kRestingY, 0.5) << "never pulled up";
  EXPECT_GT(layer->getBoard()->numberOfRunningActions(), 0u) << "still swinging";
  EXPECT_EQ(shownIcon(layer), "moreapp/more_icon_default.png");
  // Neither the board's set-up nor the 40 s that follow send a second request for the list.
  EXPECT_EQ(service.requestsOf(kGoodsPath).size(), 1u);
  EXPECT_TRUE(stage.logs().contains("icons count:0"));
}

TEST_F(BoardTest, ANewBoardContinuesTheRotationWhereTheLastOneStopped) {
  catalogueWithCachedIcons({"a", "b", "c"});
  VXMoreIconLayer* first = placeBoard();
  EXPECT_EQ(shownIcon(first), iconName("a"));
  first->removeFromParent();
  // Showing a moved the index to 1, so this board starts with b and moves it to 2. Its first
  // pull-up shows c, and the index wraps from 3 to 0.
  VXMoreIconLayer* second = placeBoard();
  EXPECT_EQ(shownIcon(second), iconName("b"));
  stage.advance(17.2);
  EXPECT_EQ(shownIcon(second), iconName("c"));
  EXPECT_EQ(catalogue()->getRotationIndex(), 0);
}

TEST_F(BoardTest, ASingleIconIsSetAgainEveryCycle) {
  catalogueWithCachedIcons({"a"});
  placeBoard();
  // With one icon the picture looks the same after each change, so the log lines are counted
  // instead: one at placing, then one at the end of each pull-up.
  EXPECT_EQ(logLinesStarting("setTheIconImage:"), 1u);
  stage.advance(17.2);
  EXPECT_EQ(logLinesStarting("setTheIconImage:"), 2u);
  stage.advance(17.0);  // the next pull-up ends 16 s + 1.1 s later
  EXPECT_EQ(logLinesStarting("setTheIconImage:"), 3u);
}

TEST_F(BoardTest, ARotationIndexOutsideTheIconsCountsAsTheStart) {
  catalogueWithCachedIcons({"a", "b"});
  // With two icons, 2 is the first index past the end, 7 lies far past it and -1 before the start.
  // Each counts as 0, so a is shown and the index becomes 1.
  for (int stored : {2, 7, -1}) {
    catalogue()->setRotationIndex(stored);
    VXMoreIconLayer* board = placeBoard();
    EXPECT_EQ(shownIcon(board), iconName("a")) << stored;
    EXPECT_EQ(catalogue()->getRotationIndex(), 1);
    board->removeFromParent();
  }
}

TEST_F(BoardTest, IconsWithoutAFileAreSkippedAndWithNoneNothingChanges) {
  catalogueWithCachedIcons({"a", "b"});
  // Deleted after the catalogue went idle, so its list still names the icon and the board itself
  // must notice the missing file.
  std::remove((cachePath() + iconName("a")).c_str());
  VXMoreIconLayer* board = placeBoard();
  EXPECT_EQ(shownIcon(board), iconName("b"));
  EXPECT_TRUE(stage.logs().contains("changeIcon:" + iconName("a")));
  // Skipping a and taking b moves the index past the last icon, back to 0.
  EXPECT_EQ(catalogue()->getRotationIndex(), 0);

  std::remove((cachePath() + iconName("b")).c_str());
  // Starting at 1 tells an index left alone from one reset to the start; 0 could not show the
  // difference.
  catalogue()->setRotationIndex(1);
  VXMoreIconLayer* other = placeBoard();
  EXPECT_EQ(shownIcon(other), "moreapp/more_icon_default.png");
  EXPECT_EQ(catalogue()->getRotationIndex(), 1);
}

TEST_F(BoardTest, TheIconAnswersTapsWhileTheBoardMoves) {
  stage.host().setBooleanResult("isNetWorkOk", false);
  VXMoreIconLayer* layer = placeBoard();
  const double kMoments[] = {0.6, 2.4, 3.0};  // dropping, swinging, swinging back
  double now = 0;
  size_t taps = 0;
  for (double moment : kMoments) {
    // advance() takes a length of time, not a moment, so the steps are 0.6, 1.8 and 0.6 s.
    stage.advance(moment - now);
    now = moment;
    // The centre is worked out anew for each tap, because the icon travels with the board.
    stage.tap(stage.centreOf(layer->getIconItem()));
    ++taps;
    EXPECT_EQ(stage.host().callsNamed("sendMSG_toMore").size(), taps) << "at " << moment << " s";
  }
  size_t sounds = 0;
  for (const std::string& call : stage.audioLog()) {
    sounds += call == "playEffect moreapp/more.mp3" ? 1 : 0;
  }
  EXPECT_EQ(sounds, taps);
}

TEST_F(BoardTest, AnIconThatDoesNotDecodeKeepsThePictureWithOneLogLine) {
  stage.host().setBooleanResult("isNetWorkOk", false);
  // Offline, the cached name alone makes this an icon of the catalogue; its bytes fail only when
  // the board tries to load them.
  cacheFile(iconName("a"), "not a picture at all");
  VXMoreIconLayer* layer = placeBoard();
  EXPECT_EQ(shownIcon(layer), "moreapp/more_icon_default.png");
  const std::vector<std::string> lines = stage.logs().lines();
  size_t after = 0;
  bool seen = false;
  for (const std::string& line : lines) {
    // Tested before the flag is set, so the "setTheIconImage:" line itself is not counted. Later
    // "icons count:" lines are left out too, which leaves the one line about the failed decode.
    if (seen && line.rfind("icons count:", 0) != 0) ++after;
    if (line.rfind("setTheIconImage:", 0) == 0) seen = true;
  }
  EXPECT_TRUE(seen);
  EXPECT_EQ(after, 1u) << "one line for the icon that does not decode";
}

TEST_F(BoardTest, ADownloadedIconKeepsTheDefaultIconsRectangle) {
  catalogueWithCachedIcons({"x", "b"});  // b is a 96 x 96 picture
  // Picks b, the second icon, for the first showing.
  catalogue()->setRotationIndex(1);
  VXMoreIconLayer* layer = placeBoard();
  EXPECT_EQ(shownIcon(layer), iconName("b"));
  // The 96 x 96 picture takes over the default icon's 180 x 180 rectangle.
  EXPECT_EQ(normalIcon(layer)->getContentSize(), engine::Size(180, 180));
  auto* pressed = dynamic_cast<engine::Sprite*>(layer->getIconItem()->selectedImage());
  // The pressed look shares the normal icon's new texture and keeps its grey tint, so both
  // pictures must change together.
  EXPECT_EQ(pressed->displayFrame()->getTexture(), normalIcon(layer)->displayFrame()->getTexture());
  EXPECT_EQ(pressed->getContentSize(), engine::Size(180, 180));
  EXPECT_EQ(pressed->getColor(), engine::Color3B(166, 166, 166));
}

}  // namespace
}  // namespace moreapp_testing
