// The praise after a complete right answer: its word and where its star flies from, both drawn
// from the wall clock, the star's flight onto the score, and the one star that stays there.
#include <string>
#include <vector>

#include "Classes/listen/ListenGameScene.h"
#include "engine/core/Seams.h"
#include "engine/scene/Sprite.h"
#include "tests/game/listen/ListenStage.h"

namespace listen_test {
namespace {

constexpr double kFrame = testing_support::StageHarness::kFrame;

struct PraiseCase {
  int draw;
  const char* sound;
  engine::Vec2 from;
};
const PraiseCase kPraises[] = {
    {0, "ListenGame/mp3/s23wonderful.ogg", {0, 768}},
    {1, "ListenGame/mp3/s23great.ogg", {640, 768}},
    {2, "ListenGame/mp3/s23yeah.ogg", {1280, 768}},
};

void PrintTo(const PraiseCase& c, std::ostream* out) {
  *out << "Draw" << c.draw;
}

std::vector<engine::Node*> stars(const std::vector<engine::Node*>& nodes) {
  std::vector<engine::Node*> found;
  for (engine::Node* n : nodes) {
    if (n->getTag() == ListenGameScene::kTagStar) found.push_back(n);
  }
  return found;
}

class Praise : public ListenTest, public ::testing::WithParamInterface<PraiseCase> {};

TEST_P(Praise, TheDrawPicksTheWordAndTheStarFliesFromItsCornerOntoTheScore) {
  const PraiseCase& p = GetParam();
  reach(1, 1, 0);
  if (HasFatalFailure()) return;
  engine::Node* restingStar = node(ListenGameScene::kTagStar);
  stage.setWallClock(clockGiving(p.draw));
  stage.audio().clear();
  tapBoard(1, 12);
  ASSERT_GE(secondsUntil([this] { return stars(children()).size() == 2; }, 1), 0);
  const std::vector<std::string> heard = effects();
  ASSERT_GE(heard.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(heard.end() - 2, heard.end()),
            (std::vector<std::string>{p.sound, kStarSound}));
  engine::Node* flying = stars(children())[1];
  EXPECT_EQ(frameOf(flying), "s23star.png");
  EXPECT_EQ(flying->getPosition(), p.from);
  EXPECT_EQ(flying->getZOrder(), 3);

  // It lands after 0.5 s and takes the resting star's place.
  stage.advance(0.5 - kFrame);
  EXPECT_NE(flying->getPosition(), engine::Vec2(595, 90));
  EXPECT_EQ(stars(children()).size(), 2u);
  stage.advance(2 * kFrame);
  EXPECT_EQ(flying->getPosition(), engine::Vec2(595, 90));
  EXPECT_EQ(stars(children()), std::vector<engine::Node*>{flying});
  EXPECT_NE(flying, restingStar);
  // Then it shrinks to half, fades out, grows back and settles at 180.
  stage.advance(0.1);
  EXPECT_NEAR(flying->getScale(), 0.5f, 0.02f);
  stage.advance(0.2);
  EXPECT_LE(flying->getOpacity(), 5);
  stage.advance(0.1);
  EXPECT_NEAR(flying->getScale(), 1.0f, 0.02f);
  stage.advance(0.25);
  EXPECT_EQ(flying->getOpacity(), 180);
  EXPECT_EQ(stars(children()), std::vector<engine::Node*>{flying});
}

INSTANTIATE_TEST_SUITE_P(Draws, Praise, ::testing::ValuesIn(kPraises),
                         ::testing::PrintToStringParamName());

// Each draw is seeded anew from the clock: when the second falls between them the word and the
// corner no longer belong together.
TEST_F(ListenTest, BothDrawsReadTheClockAnew) {
  reach(1, 1, 0);
  if (HasFatalFailure()) return;
  const long wonderful = clockGiving(0), yeah = clockGiving(2);
  int reads = 0;
  engine::seams::setWallClock([&] { return reads++ == 0 ? wonderful : yeah; });
  stage.audio().clear();
  tapBoard(1, 12);
  ASSERT_GE(secondsUntil([this] { return stars(children()).size() == 2; }, 1), 0);
  EXPECT_EQ(timesPlayed("ListenGame/mp3/s23wonderful.ogg"), 1);
  EXPECT_EQ(stars(children())[1]->getPosition(), engine::Vec2(1280, 768));
  EXPECT_EQ(reads, 2);
  engine::seams::setWallClock({});  // `reads` is about to go
}

TEST_F(ListenTest, TheScoreLabelShowsTheScoreOnlyWhenChangeGradeRuns) {
  reach(3, 2, 2);
  if (HasFatalFailure()) return;
  EXPECT_EQ(scoreText(), "5");
  tapBoard(2, 14);
  EXPECT_EQ(game()->getScore(), 15);
  EXPECT_EQ(scoreText(), "5");
  stage.advance(0.3 + kFrame);
  EXPECT_EQ(scoreText(), "15");
  // A missing label is left alone.
  stage.layer()->removeChildByTag(ListenGameScene::kTagScoreLabel);
  game()->changeGrade();
}

}  // namespace
}  // namespace listen_test
