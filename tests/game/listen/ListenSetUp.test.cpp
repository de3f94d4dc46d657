// The screen as built and entered, the intro card's start button, and the way in from the menu.
#include <string>
#include <vector>

#include "Classes/listen/ListenGameScene.h"
#include "Classes/menu/VXMainScene.h"
#include "Classes/shell/LoadingLayer.h"
#include "engine/action/Repeat.h"
#include "engine/core/Ref.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "tests/game/listen/ListenStage.h"

namespace listen_test {
namespace {

using testing_support::HostCall;
using testing_support::HostDouble;

constexpr const char* kVoidSignature = "()V";
constexpr const char* kStringSignature = "(Ljava/lang/String;)V";

TEST_F(ListenTest, TheBuildPlacesBackgroundBrandScoreCardStartButtonAndBackButton) {
  open();
  ListenGameScene* layer = game();
  ASSERT_NE(layer, nullptr);
  EXPECT_TRUE(layer->isTouchOpen());
  EXPECT_EQ(layer->getAnswerStep(), 1);
  EXPECT_EQ(layer->getScore(), 0);
  EXPECT_EQ(layer->getLevel(), 1);
  EXPECT_EQ(layer->getBoardLayout(), 0);

  struct Expected {
    std::string image;
    engine::Vec2 at;
    float scaleX, scaleY;
    int z, tag;
  };
  const Expected kNodes[] = {
      {"ListenGame/image/ipad/s23bg-ipad.png", {640, 384}, 1.25f, 1, 1, engine::Node::kNoTag},
      {"s23brand.png", {640, 18}, 1, 1, 1, engine::Node::kNoTag},
      {"", {680, 90}, 1, 1, 1, 9},  // the score label
      {"s23star.png", {595, 90}, 1, 1, 1, 8},
      {"ListenGame/image/ipad/s23Into-ipad.png", {620, 384}, 1, 1, 100, 1},
      {"ok.png", {1045, 205}, 0.8f, 0.8f, 100, 2},
      {"", {50, 730}, 1, 1, 3, engine::Node::kNoTag},  // the back button's menu
  };
  const std::vector<engine::Node*> nodes = children();
  ASSERT_EQ(nodes.size(), std::size(kNodes));
  for (size_t i = 0; i < nodes.size(); ++i) {
    SCOPED_TRACE(i);
    const Expected& e = kNodes[i];
    EXPECT_EQ(frameOf(nodes[i]), e.image);
    EXPECT_EQ(nodes[i]->getPosition(), e.at);
    EXPECT_FLOAT_EQ(nodes[i]->getScaleX(), e.scaleX);
    EXPECT_FLOAT_EQ(nodes[i]->getScaleY(), e.scaleY);
    EXPECT_EQ(nodes[i]->getZOrder(), e.z);
    EXPECT_EQ(nodes[i]->getTag(), e.tag);
  }

  auto* label = dynamic_cast<engine::Label*>(nodes[2]);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getString(), "0");
  EXPECT_EQ(label->getFontName(), "Arial");
  EXPECT_FLOAT_EQ(label->getFontSize(), 70);
  EXPECT_EQ(label->getColor(), engine::Color3B(102, 51, 0));

  auto* menu = dynamic_cast<engine::Menu*>(nodes[6]);
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->getChildrenCount(), 1u);
  EXPECT_EQ(frameOf(menu->getChildren()[0]->getChildren().empty()
                        ? nullptr
                        : menu->getChildren()[0]->getChildren()[0]),
            "PublicImage/pubback.png");
}

TEST_F(ListenTest, TheStartButtonWobblesWithAnAllBitsRepeatCount) {
  open();
  engine::Node* button = node(ListenGameScene::kTagStartButton);
  ASSERT_NE(button, nullptr);
  ASSERT_EQ(button->runningActionsInternal().size(), 1u);
  auto* wobble = dynamic_cast<engine::Repeat*>(button->runningActionsInternal()[0]);
  ASSERT_NE(wobble, nullptr);
  EXPECT_EQ(wobble->times(), 4294967295u);

  // -20 after a quarter second, +20 half a second later, back to 0, and again.
  const struct {
    double after;
    float degrees;
  } kTurns[] = {{0.25, -20}, {0.5, 20}, {0.25, 0}, {0.25, -20}, {0.5, 20}, {0.25, 0}};
  for (const auto& turn : kTurns) {
    stage.advance(turn.after);
    EXPECT_NEAR(button->getRotation(), turn.degrees, 1.5f);
  }
}

TEST_F(ListenTest, EnteringAsksTheHostForTheIntroductionAndLeavingStopsTheMusic) {
  open();
  EXPECT_EQ(stage.host().calls(),
            (std::vector<HostCall>{{HostDouble::kActivity, "sendMSG_PlayEffect", kStringSignature,
                                    std::nullopt, kIntroSound}}));
  start(1);
  EXPECT_EQ(stage.audio().musicPath(), kMusic);
  // Leaving by any road, here one the screen does not take itself, stops the music.
  engine::Director::instance().replaceScene(LoadingLayer::initWithTargetLayer(kTargetMainMenu));
  stage.frame();
  EXPECT_TRUE(stage.audio().musicPath().empty());
}

TEST_F(ListenTest, TouchesBeforeTheStartDoNothingWhereverTheyLand) {
  open();
  stage.audio().clear();
  stage.host().clear();
  const std::vector<engine::Node*> before = children();
  for (engine::Vec2 p : {boardAt(1, 11), boardAt(1, 12), boardAt(4, 15), kBetweenBoards,
                         engine::Vec2(620, 384), engine::Vec2(1045, 300)}) {
    stage.tap(p);
  }
  stage.advance(1.0);
  EXPECT_EQ(children(), before);
  EXPECT_TRUE(stage.audio().calls().empty());
  EXPECT_TRUE(stage.host().calls().empty());
  EXPECT_EQ(game()->getBoardLayout(), 0);
  EXPECT_TRUE(game()->isTouchOpen());
}

TEST_F(ListenTest, TheStartButtonEndsTheIntroStartsTheMusicAndBuildsLevelOne) {
  open();
  const size_t before = stage.timeline().size();
  start(2);
  const std::vector<std::string> order(stage.timeline().begin() + before, stage.timeline().end());
  EXPECT_EQ(order, (std::vector<std::string>{"audio stopAllEffects", "host sendMSG_stopEffect",
                                             std::string("audio playMusic ") + kMusic}));
  EXPECT_TRUE(stage.audio().calls().back().loop);
  EXPECT_EQ(stage.host().callsNamed("sendMSG_stopEffect").at(0).signature, kVoidSignature);
  EXPECT_EQ(node(ListenGameScene::kTagIntroCard), nullptr);
  EXPECT_EQ(node(ListenGameScene::kTagStartButton), nullptr);
  EXPECT_FALSE(game()->isTouchOpen());
  EXPECT_EQ(game()->getBoardLayout(), 2);
  for (int board = 11; board <= 14; ++board) EXPECT_NE(node(board), nullptr) << board;
}

TEST_F(ListenTest, AHostWithoutStopEffectIsLoggedAndTheGameGoesOn) {
  stage.host().removeMethod(HostDouble::kActivity, "sendMSG_stopEffect", kVoidSignature);
  open();
  start(1);
  EXPECT_TRUE(stage.logs().contains("jni:"));
  EXPECT_EQ(stage.audio().musicPath(), kMusic);
  waitForHand();
  EXPECT_NE(node(ListenGameScene::kTagHand), nullptr);
}

// The starting touch is judged against the level-1 boards it has just built. The shipped art
// keeps the button off every board (a resource check proves it); moved onto board 12 of layout 1,
// the start also answers level 1, and a second level build runs while the first one's prompts
// are pending: two ears, and two hands of which one never goes.
TEST_F(ListenTest, TheStartingTouchIsJudgedAgainstTheNewBoards) {
  open();
  node(ListenGameScene::kTagStartButton)->setPosition(boardAt(1, 12));
  stage.setWallClock(clockGiving(0));
  stage.tap(boardAt(1, 12));
  EXPECT_EQ(game()->getBoardLayout(), 1);
  EXPECT_EQ(game()->getLevel(), 2);
  EXPECT_EQ(game()->getScore(), 5);
  EXPECT_EQ(spritesShowing("s23small.png", 5).size(), 1u);

  int mostEars = 0, mostHands = 0;
  for (int frame = 0; frame < 12 * 60; ++frame) {
    stage.frame();
    int ears = 0, hands = 0;
    for (engine::Node* child : children()) {
      ears += child->getTag() == ListenGameScene::kTagEar ? 1 : 0;
      hands += child->getTag() == ListenGameScene::kTagHand ? 1 : 0;
    }
    mostEars = std::max(mostEars, ears);
    mostHands = std::max(mostHands, hands);
  }
  EXPECT_EQ(mostEars, 2);
  EXPECT_EQ(mostHands, 2);
}

// The resource check proves this from the art files; here the engine's own boxes agree, at every
// frame of the wobble.
TEST_F(ListenTest, TheWobblingStartButtonNeverReachesALevelOneBoard) {
  open();
  engine::Node* button = node(ListenGameScene::kTagStartButton);
  std::vector<engine::Rect> boards;
  for (int board = 11; board <= 14; ++board) {
    engine::Sprite* b = engine::Sprite::createWithSpriteFrameName("s23board.png");
    b->setScaleX(1.25f);
    b->setPosition(boardAt(1, board));
    boards.push_back(b->boundingBox());
  }
  for (int frame = 0; frame < 60; ++frame) {
    const engine::Rect box = button->boundingBox();
    for (const engine::Rect& board : boards) {
      ASSERT_FALSE(box.intersects(board)) << "at " << button->getRotation() << " degrees";
    }
    stage.frame();
  }
}

// Every touch is claimed, also while touches are closed, so the layer sees its whole gesture.
TEST_F(ListenTest, EveryTouchIsClaimedInEveryState) {
  open();
  engine::RefPtr<engine::Touch> touch(new engine::Touch(0, kBetweenBoards));
  touch->release();                              // the RefPtr holds the only reference
  EXPECT_TRUE(game()->touchBegan(touch.get()));  // before the start
  start(1);
  EXPECT_FALSE(game()->isTouchOpen());
  EXPECT_TRUE(game()->touchBegan(touch.get()));  // closed, during the prompts
  waitForHand();
  EXPECT_TRUE(game()->touchBegan(touch.get()));  // open
}

TEST_F(ListenTest, TheMenusListenButtonLeadsThroughTheLoadingScreenToTheGame) {
  stage.run(VXMainScene::scene());
  engine::Node* menu = nullptr;
  for (engine::Node* child : stage.layer()->getChildren()) {
    if (dynamic_cast<engine::Menu*>(child) && child->getChildByTag(10082)) menu = child;
  }
  ASSERT_NE(menu, nullptr);
  stage.tap(stage.centreOf(menu->getChildByTag(10082)));
  stage.frame();
  auto* loading = dynamic_cast<LoadingLayer*>(stage.scene());
  ASSERT_NE(loading, nullptr);
  EXPECT_EQ(loading->targetScene, kTargetListenGame);
  stage.advance(0.6);
  EXPECT_EQ(runningLayer(), "ListenGameScene");
  EXPECT_EQ(stage.host().callsNamed("sendMSG_PlayEffect").size(), 1u);
}

}  // namespace
}  // namespace listen_test
