// Whole games, as a child plays them: every answer right (100 points) and every answer wrong,
// in every layout, through the celebration to a new main menu.
#include <string>
#include <vector>

#include "Classes/listen/ListenGameScene.h"
#include "engine/scene/Scene.h"
#include "tests/game/listen/ListenStage.h"

namespace listen_test {
namespace {

struct Game {
  int layout;
  bool right;
};

void PrintTo(const Game& game, std::ostream* out) {
  *out << (game.right ? "AllRight" : "AllWrong") << "Layout" << game.layout;
}

class FullGame : public ListenTest, public ::testing::WithParamInterface<Game> {};

TEST_P(FullGame, PlaysFromTheStartThroughTheCelebrationToANewMainMenu) {
  const Game& g = GetParam();
  open();
  start(g.layout);
  for (int level = 1; level <= 6; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    waitForHand();
    if (HasFatalFailure()) return;
    ASSERT_EQ(game()->getLevel(), level);
    if (g.right) {
      answerRight(g.layout, level);
    } else {
      const int first = sequenceOf(g.layout, level)[0];
      tapBoard(level, first == 11 ? 12 : 11);
    }
  }
  EXPECT_EQ(game()->getScore(), g.right ? 100 : 0);
  EXPECT_EQ(game()->getLevel(), g.right ? 6 : 7);

  ASSERT_GE(secondsUntil([this] { return timesPlayed(kWinSound) > 0; }, 4), 0);
  EXPECT_EQ(scoreText(), g.right ? "100" : "0");
  EXPECT_FALSE(game()->isTouchOpen());
  EXPECT_TRUE(stage.audio().musicPath().empty());
  // One star rests on the score: the newest, or the first one when no praise was won.
  int stars = 0;
  for (engine::Node* child : children()) {
    if (child->getTag() != ListenGameScene::kTagStar) continue;
    ++stars;
    EXPECT_EQ(child->getPosition(), engine::Vec2(595, 90));
    EXPECT_EQ(child->getOpacity(), g.right ? 180 : 255);
  }
  EXPECT_EQ(stars, 1);

  engine::Scene* listenScene = stage.scene();
  stage.host().clear();
  stage.advance(5.0 - testing_support::StageHarness::kFrame * 2);
  EXPECT_EQ(stage.scene(), listenScene);
  EXPECT_TRUE(stage.host().calls().empty());
  stage.advance(testing_support::StageHarness::kFrame * 3);
  EXPECT_EQ(runningLayer(), "VXMainScene");
  EXPECT_EQ(stage.host().callsNamed("sendMSG_stopEffect").size(), 1u);
  EXPECT_EQ(stage.audio().musicPath(), kMenuMusic);
}

INSTANTIATE_TEST_SUITE_P(Games, FullGame,
                         ::testing::Values(Game{1, true}, Game{2, true}, Game{3, true},
                                           Game{1, false}, Game{2, false}, Game{3, false}),
                         ::testing::PrintToStringParamName());

}  // namespace
}  // namespace listen_test
