// The main menu: what it builds, its activity buttons, the television, the parents button, the
// back key, its music and what it leaves behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "Classes/menu/VXMainScene.h"
#include "engine/director/Director.h"
#include "engine/render/Texture.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "tests/game/menu/MenuStage.h"

namespace menu_tests {
namespace {

using testing_support::HostCall;
using testing_support::HostDouble;

// The centres of the sprites niou.png and anniou1.png, as the first test below checks them; if
// either picture moves, its touch point has to follow.
constexpr engine::Vec2 kTvButton{611, 361};
constexpr engine::Vec2 kParentsButton{1159, 714};

// Two empty results count as different. A file that can't be opened reads as empty, so without
// this a pair of missing screenshots would pass as equal.
bool sameBytes(const std::string& a, const std::string& b) {
  std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
  const std::string bytesA{std::istreambuf_iterator<char>(fa), {}};
  const std::string bytesB{std::istreambuf_iterator<char>(fb), {}};
  return !bytesA.empty() && bytesA == bytesB;
}

class MainMenuTest : public MenuStage {
 protected:
  // A failed assertion here keeps the test body from running, so the tests may use `menu` without
  // checking it.
  void SetUp() override {
    stage.run(VXMainScene::scene());
    menu = dynamic_cast<VXMainScene*>(stage.layer());
    ASSERT_NE(menu, nullptr);
  }

  // Looks only at the menu's direct children and gives the first match in their order, or null;
  // callers assert on it before use.
  engine::Sprite* spriteShowing(const std::string& image) const {
    for (engine::Node* child : menu->getChildren()) {
      auto* sprite = dynamic_cast<engine::Sprite*>(child);
      if (sprite && sprite->imageName() == image) return sprite;
    }
    return nullptr;
  }

  engine::Menu* activityMenu() const {
    for (engine::Node* child : menu->getChildren()) {
      if (auto* m = dynamic_cast<engine::Menu*>(child)) return m;
    }
    return nullptr;
  }

  std::vector<std::string> jniLines() {
    std::vector<std::string> out;
    // rfind with start position 0 can match only at the very beginning, so this is a prefix test:
    // a line with "jni:" further in is left out.
    for (const std::string& line : stage.logs().lines()) {
      if (line.rfind("jni:", 0) == 0) out.push_back(line);
    }
    return out;
  }

  // Not owned: it belongs to the running scene. A test that runs another menu scene has to fetch
  // it again, as the two loops over fresh menus do.
  VXMainScene* menu = nullptr;
};

TEST_F(MainMenuTest, BuildsItsNodesInOrderWithTheirPlacesLayersAndTags) {
  // Sprites are named by their image; whatever is neither a sprite nor a menu is written down as
  // "panel".
  std::vector<std::string> order;
  for (engine::Node* child : menu->getChildren()) {
    if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) {
      order.push_back(sprite->imageName());
    } else if (dynamic_cast<engine::Menu*>(child)) {
      order.push_back("menu");
    } else {
      order.push_back("panel");
    }
  }
  // This is the order of the child list, not the drawing order: the panel stands first with z 99,
  // while the background stands third with z -1.
  EXPECT_EQ(order, (std::vector<std::string>{
                       "panel", "UnitMenu/image/anniou1.png", "UnitMenu/image/bg.jpg",
                       "UnitMenu/image/zi.png", "UnitMenu/image/dianshi0001.png",
                       "UnitMenu/image/niou.png", "menu", "menu:black cover"}));

  struct Placed {
    const char* image;
    engine::Vec2 position;
    int z;
    int tag;
    float scaleX;
  };
  const Placed kPlaced[] = {
      {"UnitMenu/image/anniou1.png", {1159, 714}, 211, 11, 1},
      {"UnitMenu/image/bg.jpg", {640, 384}, -1, engine::Node::kNoTag, 1},
      {"UnitMenu/image/zi.png", {657, 643}, 0, engine::Node::kNoTag, 1},
      {"UnitMenu/image/dianshi0001.png", {637, 385}, 0, engine::Node::kNoTag, 1},
      {"UnitMenu/image/niou.png", {611, 361}, 9, 103, 1.45f},
      {"menu:black cover", {640, 384}, 98, engine::Node::kNoTag, 1280},
  };
  for (const Placed& row : kPlaced) {
    SCOPED_TRACE(row.image);
    engine::Sprite* sprite = spriteShowing(row.image);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getPosition(), row.position);
    EXPECT_EQ(sprite->getZOrder(), row.z);
    EXPECT_EQ(sprite->getTag(), row.tag);
    // The tolerance leaves room for the television button, which pulses up from 1.45 and may have
    // begun to grow.
    EXPECT_NEAR(sprite->getScaleX(), row.scaleX, 0.02);
  }
  // With the horizontal 1280 this stretches the cover's single texel over the whole 1280 by 768
  // stage.
  EXPECT_EQ(spriteShowing("menu:black cover")->getScaleY(), 768);

  engine::Node* panel = menu->getChildren().front();
  EXPECT_EQ(panel->getPosition(), engine::Vec2(0, -142));
  EXPECT_EQ(panel->getZOrder(), 99);
  EXPECT_FALSE(panel->isVisible());
  auto* toggleArea = dynamic_cast<engine::ColorLayer*>(panel->getChildByTag(29));
  ASSERT_NE(toggleArea, nullptr);
  EXPECT_EQ(toggleArea->getPosition(), engine::Vec2(0, 130));
  EXPECT_EQ(toggleArea->getContentSize(), engine::Size(150, 150));
  EXPECT_EQ(toggleArea->getZOrder(), 10);
  EXPECT_EQ(toggleArea->getOpacity(), 0);
  // From the layout file: the first panel button and the hidden hide-picture.
  auto* firstButton = dynamic_cast<engine::Sprite*>(panel->getChildByTag(103));
  ASSERT_NE(firstButton, nullptr);
  EXPECT_EQ(firstButton->imageName(), "btn0begin.png");
  EXPECT_EQ(firstButton->getPosition(), engine::Vec2(300, 140));
  ASSERT_NE(panel->getChildByTag(98), nullptr);
  EXPECT_FALSE(panel->getChildByTag(98)->isVisible());
  EXPECT_TRUE(panel->getChildByTag(99)->isVisible());

  ASSERT_NE(activityMenu(), nullptr);
  EXPECT_EQ(activityMenu()->getZOrder(), 100);
  EXPECT_FALSE(menu->isAdsShown());
}

// Each button is checked at the end of its first way out, back home, and at the end of its second
// way out; the third sample shows that the movement repeats.
TEST_F(MainMenuTest, ActivityButtonsFloatOutAndBackForever) {
  struct Float {
    int tag;
    engine::Vec2 home;
    double outSeconds;
    engine::Vec2 outBy;
    double backSeconds;
  };
  const Float kFloats[] = {
      {10081, {87, 484}, 1.0, {20, 0}, 1.0},
      {10082, {321, 400}, 1.1, {0, 20}, 1.05},
      {10083, {945, 473}, 1.2, {0, -20}, 1.1},
      {10084, {1188, 415}, 1.15, {-20, 0}, 1.0},
  };
  struct Sample {
    long frame;
    engine::Node* item;
    engine::Vec2 expected;
  };
  // The stage only runs forward, so the samples of all four buttons are put on one timeline and
  // sorted by frame. Button 10081 is due at frames 60, 120 and 180, button 10082 at 66, 129 and
  // 195.
  std::vector<Sample> samples;
  for (const Float& f : kFloats) {
    engine::Node* item = activityMenu()->getChildByTag(f.tag);
    ASSERT_NE(item, nullptr) << f.tag;
    const double cycle = f.outSeconds + f.backSeconds;
    samples.push_back({std::lround(f.outSeconds * 60), item, f.home + f.outBy});
    samples.push_back({std::lround(cycle * 60), item, f.home});
    samples.push_back({std::lround((cycle + f.outSeconds) * 60), item, f.home + f.outBy});
  }
  std::sort(samples.begin(), samples.end(),
            [](const Sample& a, const Sample& b) { return a.frame < b.frame; });
  long done = 1;  // the frame that put the menu on the stage
  for (const Sample& s : samples) {
    // Advances only by the distance to the previous sample. Buttons 10082 and 10084 both come home
    // at frame 129, so the second of them is checked with no further time passing.
    stage.advance(static_cast<double>(s.frame - done) / 60);
    done = s.frame;
    SCOPED_TRACE(testing::Message() << "item " << s.item->getTag() << " at frame " << s.frame);
    // 20 units over 60 to 72 frames average about a third of a unit per frame, so 0.75 allows for
    // roughly two frames of drift.
    EXPECT_NEAR(s.item->getPositionX(), s.expected.x, 0.75);
    EXPECT_NEAR(s.item->getPositionY(), s.expected.y, 0.75);
  }
}

// One growth takes 1.1 s and the way back 1.15 s. The checks fall at both ends and at the end of
// the next growth, which shows the pulse repeating.
TEST_F(MainMenuTest, TelevisionButtonPulsesBetweenItsTwoScales) {
  engine::Node* tv = stage.find({103});
  stage.advance(1.1);
  EXPECT_NEAR(tv->getScale(), 1.6, 0.01);
  stage.advance(1.15);
  EXPECT_NEAR(tv->getScale(), 1.45, 0.01);
  stage.advance(1.1);
  EXPECT_NEAR(tv->getScale(), 1.6, 0.01);
}

TEST_F(MainMenuTest, EachActivityButtonSendsItsEventClicksOnceAndOpensTheLoadingScreen) {
  struct Activity {
    int itemTag;
    const char* event;
    int target;
  };
  // The loading targets don't follow the order of the item tags, so each row states its own.
  const Activity kActivities[] = {
      {10081, "learn", 2}, {10082, "listen", 4}, {10083, "practice", 5}, {10084, "play", 3}};
  for (const Activity& row : kActivities) {
    SCOPED_TRACE(row.event);
    // A tapped button replaces the menu with the loading screen, so each row needs a fresh menu
    // and a fresh pointer to it.
    stage.run(VXMainScene::scene());
    menu = dynamic_cast<VXMainScene*>(stage.layer());
    ASSERT_NE(menu, nullptr);
    // Cleared after the menu is up, because entering it already starts the music; what is recorded
    // from here on belongs to the tap.
    stage.host().clear();
    stage.audio().clear();

    // The timeline keeps host calls and sounds in one order, which the separate records can't
    // show. Its length before the tap marks where the tap's own entries begin.
    const size_t before = stage.timeline().size();
    tapNode(activityMenu()->getChildByTag(row.itemTag));
    EXPECT_EQ(analyticsEvents(), std::vector<std::string>{row.event});
    EXPECT_EQ(clicks(), 1);
    // The event goes out before the click is heard.
    const std::vector<std::string> order(stage.timeline().begin() + before, stage.timeline().end());
    EXPECT_EQ(order,
              (std::vector<std::string>{std::string("host sendMSG_UmengAnalytics ") + row.event,
                                        "audio playEffect PublicAudio/pubclick.mp3"}));
    stage.frame();
    EXPECT_EQ(screen(), "LoadingLayer");
    EXPECT_EQ(loadingTarget(), row.target);
  }
}

TEST_F(MainMenuTest, TagsWithoutAnActionDoNothing) {
  stage.host().clear();
  stage.audio().clear();
  for (int tag : {0, -1, 11, 102, 108}) {
    engine::Sprite* sender = engine::Sprite::create();
    sender->setTag(tag);
    // Called directly, with no touch involved, so that tags no button on the screen carries can be
    // tried as well.
    menu->buttonClicked(sender);
  }
  menu->buttonClicked(nullptr);
  // An item past the four activity buttons maps to 108.
  engine::MenuItemSprite* stray =
      engine::MenuItemSprite::create(engine::Sprite::create(), engine::Sprite::create(), {});
  stray->setTag(10085);
  menu->menuCallback(stray);

  // The television asks for its video only about a tenth of a second after the release, so
  // checking at once could miss an action that was merely delayed.
  stage.advance(0.5);
  EXPECT_TRUE(stage.host().calls().empty());
  EXPECT_EQ(clicks(), 0);
  EXPECT_EQ(screen(), "VXMainScene");
  EXPECT_EQ(ANDROIDPlayMovie::sharePlayer(), nullptr);
}

TEST_F(MainMenuTest, TelevisionAsksForVideoOneATenthAfterTheReleaseWithoutAClick) {
  stage.host().clear();
  stage.audio().clear();
  stage.press(kTvButton.x, kTvButton.y);
  // Holding for half a second, well past the delay, shows that the delay counts from the release
  // and not from the press.
  stage.advance(0.5);
  EXPECT_TRUE(stage.host().calls().empty()) << "nothing happens while the finger is down";

  stage.release(kTvButton.x, kTvButton.y);
  stage.advance(0.05);
  EXPECT_TRUE(stage.host().calls().empty());
  // The two steps add up to 0.15 s after the release, and nothing had been sent at 0.05 s, so the
  // request falls between the two.
  stage.advance(0.1);
  EXPECT_EQ(analyticsEvents(), std::vector<std::string>{"movie"});
  HostCall video{HostDouble::kActivity, "sendMSG_PlayVedio", "(I)V", 1, std::nullopt};
  EXPECT_EQ(stage.host().callsNamed("sendMSG_PlayVedio"), std::vector<HostCall>{video});
  EXPECT_NE(ANDROIDPlayMovie::sharePlayer(), nullptr);

  // A further second shows that the request isn't repeated and that no late click or change of
  // screen follows.
  stage.advance(1.0);
  EXPECT_EQ(clicks(), 0);
  EXPECT_EQ(screen(), "VXMainScene") << "the menu stays while the host plays the video";
  EXPECT_EQ(stage.host().callsNamed("sendMSG_PlayVedio").size(), 1u);
}

TEST_F(MainMenuTest, TelevisionTouchReleasedOutsideStartsNothing) {
  stage.host().clear();
  stage.press(kTvButton.x, kTvButton.y);
  // The finger leaves the button before it lifts. The full second of waiting afterwards outlasts
  // the delay a valid release would have had.
  stage.move(200, 700);
  stage.release(200, 700);
  stage.advance(1.0);
  EXPECT_TRUE(stage.host().calls().empty());
  EXPECT_EQ(ANDROIDPlayMovie::sharePlayer(), nullptr);
}

// Unlike the television, this button acts on the press: event and clicks are there before a frame
// has run or the finger is lifted.
TEST_F(MainMenuTest, ParentsButtonOpensTheParentsPageOnThePressWithTwoClicks) {
  stage.host().clear();
  stage.audio().clear();
  stage.press(kParentsButton.x, kParentsButton.y);
  EXPECT_EQ(analyticsEvents(), std::vector<std::string>{"parents"});
  EXPECT_EQ(clicks(), 2);
  stage.frame();
  EXPECT_EQ(screen(), "StudyTargetLayer");
  // The release arrives when the parents page is already on the stage; it must neither add a third
  // click nor change the screen again.
  stage.release(kParentsButton.x, kParentsButton.y);
  stage.advance(0.5);
  EXPECT_EQ(screen(), "StudyTargetLayer");
  EXPECT_EQ(clicks(), 2);
}

TEST_F(MainMenuTest, BlackCoverIsFullyTransparentATenthAfterEntering) {
  engine::Sprite* cover = spriteShowing("menu:black cover");
  ASSERT_NE(cover, nullptr);
  stage.advance(0.1);
  EXPECT_EQ(cover->getOpacity(), 0);
  EXPECT_EQ(cover->getParent(), menu) << "the cover stays in the tree";
}

// The cover is one texel stretched over the stage in place of blackBg.png, a picture of that one
// colour: at every opacity of its fade it must draw exactly what the picture, stretched as a
// backdrop, draws.
TEST_F(MainMenuTest, BlackCoverDrawsThePixelsOfItsPictureThroughoutItsFade) {
  // Both versions are drawn on the same running menu by swapping the cover's texture and scale, so
  // the two screenshots can differ only through the cover.
  engine::Sprite* cover = spriteShowing("menu:black cover");
  ASSERT_NE(cover, nullptr);
  engine::Texture* texel = cover->getTexture();
  // Keeps the texel alive while the sprite shows the picture, as it is put back at the end of each
  // round. The matching release follows the loop.
  texel->retain();
  engine::Texture* picture =
      engine::TextureCache::instance().addImage("UnitMenu/image/blackBg.png");
  ASSERT_NE(picture, nullptr);
  ASSERT_EQ(picture->pixelsWide(), 1024);
  ASSERT_EQ(picture->pixelsHigh(), 768);
  const std::string texelShot = stage.writablePath() + "/texel.bmp";
  const std::string pictureShot = stage.writablePath() + "/picture.bmp";
  // Stops the fade, which would otherwise go on changing the opacity the loop sets.
  cover->stopAllActions();
  // Runs from fully opaque down to the faintest visible step, since rounding in the blending could
  // differ at some opacities and not at others.
  for (int opacity : {255, 213, 170, 128, 85, 42, 1}) {
    SCOPED_TRACE("opacity " + std::to_string(opacity));
    cover->setOpacity(static_cast<uint8_t>(opacity));
    ASSERT_TRUE(stage.screenshot(texelShot));
    cover->setTexture(picture);
    // The picture is 1024 by 768, so 1.25 across gives 1280 and its height already fits; the
    // asserts on its size above guard these two factors.
    cover->setScaleX(1.25f);
    cover->setScaleY(1);
    ASSERT_TRUE(stage.screenshot(pictureShot));
    cover->setTexture(texel);
    cover->setScaleX(1280);
    cover->setScaleY(768);
    EXPECT_TRUE(sameBytes(texelShot, pictureShot));
  }
  texel->release();
}

// Comparing the whole call list shows that the dialog request is the only thing sent, without
// arguments, and that the menu itself stays on the stage.
TEST_F(MainMenuTest, BackKeyAsksTheHostForItsCloseDialog) {
  stage.host().clear();
  EXPECT_TRUE(stage.backKey());
  HostCall dialog{HostDouble::kActivity, "sendMSG_ColoseAPPDialog", "()V", std::nullopt,
                  std::nullopt};
  EXPECT_EQ(stage.host().calls(), std::vector<HostCall>{dialog});
  stage.frame();
  EXPECT_EQ(screen(), "VXMainScene");
}

TEST_F(MainMenuTest, MusicLoopsWhileOnTheStageAndTheSheetGoesWithTheMenu) {
  // front() on an empty list is undefined, so the test stops here if nothing was recorded.
  ASSERT_FALSE(stage.audio().calls().empty());
  const engine::AudioCall& first = stage.audio().calls().front();
  EXPECT_EQ(first.op, "playMusic");
  EXPECT_EQ(first.path, kMenuMusic);
  EXPECT_TRUE(first.loop);
  EXPECT_TRUE(stage.audio().musicPlaying());
  EXPECT_TRUE(engine::SpriteFrameCache::instance().isSheetLoaded("UnitMenu/image/unitMenu.plist"));

  stage.audio().clear();
  // An empty scene plays nothing of its own, so the single stopMusic in the log can only come from
  // the menu leaving.
  engine::Director::instance().replaceScene(engine::Scene::create());
  stage.frame();
  EXPECT_EQ(stage.audioLog(), std::vector<std::string>{"stopMusic"});
  EXPECT_FALSE(stage.audio().musicPlaying());
  EXPECT_FALSE(engine::SpriteFrameCache::instance().isSheetLoaded("UnitMenu/image/unitMenu.plist"));
}

// Each row takes one method away from the host, triggers the action that needs it, and then
// expects the exact log lines, an unchanged screen and a menu that still opens the loading screen.
TEST_F(MainMenuTest, MenuGoesOnWhenTheHostLacksAMethod) {
  struct Missing {
    const char* name;
    const char* signature;
    std::function<void()> act;
    std::vector<std::string> lines;
  };
  const Missing kMissing[] = {
      {"sendMSG_ColoseAPPDialog", "()V", [&] { stage.backKey(); }, {"jni:此方法不存在"}},
      {"sendMSG_PlayVedio",
       "(I)V",
       [&] {
         stage.tap(kTvButton);
         // Long enough for the television's delayed request to be made, and so for its log lines
         // to be written.
         stage.advance(0.2);
       },
       {"jni:没有执行", "jni:jni-java \u05b4执行完毕！"}},
  };
  for (const Missing& row : kMissing) {
    SCOPED_TRACE(row.name);
    stage.run(VXMainScene::scene());
    menu = dynamic_cast<VXMainScene*>(stage.layer());
    ASSERT_NE(menu, nullptr);
    stage.host().removeMethod(HostDouble::kActivity, row.name, row.signature);
    // Drops what was logged while the scene started, so only lines from this row's action are
    // compared.
    stage.logs().clear();

    row.act();
    EXPECT_EQ(jniLines(), row.lines);
    stage.advance(0.5);
    EXPECT_EQ(screen(), "VXMainScene");

    tapNode(activityMenu()->getChildByTag(10081));
    stage.frame();
    EXPECT_EQ(loadingTarget(), 2) << "the menu still answers its buttons";
  }
}

}  // namespace
}  // namespace menu_tests
