// What a level-ending tap sets going, and when: the praise and star, the new score on its label
// and the hand going, the next level's build or the celebration. Times from the tap, within a
// frame; -1 for what never comes within 4 s.
#include <string>
#include <vector>

#include "Classes/listen/ListenGameScene.h"
#include "engine/core/Ref.h"
#include "tests/game/listen/ListenStage.h"

namespace listen_test {
namespace {

constexpr double kFrame = testing_support::StageHarness::kFrame;
// Doubles as the starting value of every measured time in the test below, so a negative number
// means "not seen" on both the expected and the measured side. Real times start at one frame and
// can't collide with it.
constexpr double kNever = -1;
constexpr double kNextFrame = kFrame;

struct Case {
  const char* name;
  bool right;
  int layout;
  int level;
  int step;  // the step the tap is made at (0 at levels 1 and 4)
  // Seconds from the tap to the first frame that shows the effect. The game's own score and level
  // change at once, so `score` here is when the label changes and `nextLevel` when the old boards
  // leave the tree.
  double star, score, handGone, nextLevel, win;
  // Read straight after the tap, before a frame has run. It can differ from the build time: a
  // right answer at level 3 makes the level 4 at once, but the six boards come 2.8 s later.
  int levelAfter;
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

// At level 6 a right answer leaves the level at 6 and builds nothing. A wrong one moves it to 7
// and rebuilds after 1 s, except at step 3 of layouts 1 and 3, where the level stays 6 and only
// the celebration follows, after 3 s.
const Case kCases[] = {
    // name                 right layout level step  star  score handGone nextLevel  win  after
    {"RightLevel1", true, 1, 1, 0, 0.3, 0.8, 0.8, kNextFrame, kNever, 2},
    {"RightLevel2", true, 2, 2, 2, 0.3, 0.3, 0.3, kNextFrame, kNever, 3},
    {"RightLevel3", true, 3, 3, 3, 0.3, 0.8, 0.8, 2.8, kNever, 4},
    {"RightLevel4", true, 1, 4, 0, 0.3, 0.8, 0.8, kNextFrame, kNever, 5},
    {"RightLevel5", true, 2, 5, 2, 0.3, 0.3, 0.3, kNextFrame, kNever, 6},
    {"RightLevel6", true, 3, 6, 3, 0.3, 0.8, 0.8, kNever, 2.0, 6},
    {"WrongLevel1", false, 1, 1, 0, kNever, kNever, 1.0, 1.0, kNever, 2},
    {"WrongLevel3Step2", false, 2, 3, 2, kNever, kNever, 1.0, 1.0, kNever, 4},
    {"WrongLevel5Step1", false, 3, 5, 1, kNever, kNever, 1.0, 1.0, kNever, 6},
    {"WrongLevel6Step1Layout1", false, 1, 6, 1, kNever, kNever, 1.0, 1.0, 3.0, 7},
    {"WrongLevel6Step2Layout2", false, 2, 6, 2, kNever, kNever, 1.0, 1.0, 2.0, 7},
    {"WrongLevel6Step1Layout3", false, 3, 6, 1, kNever, kNever, 1.0, 1.0, 2.0, 7},
    // The hand stays under the celebration.
    {"WrongLevel6Step3Layout1", false, 1, 6, 3, kNever, kNever, kNever, kNever, 3.0, 6},
    {"WrongLevel6Step3Layout2", false, 2, 6, 3, kNever, kNever, 1.0, 1.0, 2.0, 7},
    {"WrongLevel6Step3Layout3", false, 3, 6, 3, kNever, kNever, kNever, kNever, 3.0, 6},
};

class Outcomes : public ListenTest, public ::testing::WithParamInterface<Case> {};

TEST_P(Outcomes, EachLevelEndingTapSetsItsStepsGoingAtTheirTimes) {
  const Case& c = GetParam();
  reach(c.layout, c.level, c.step);
  // A fatal failure inside a helper returns only from that helper, so the test has to stop itself;
  // otherwise it would tap on a screen that never reached the wanted step.
  if (HasFatalFailure()) return;
  const std::vector<int>& boards = sequenceOf(c.layout, c.level);
  // Steps count from 1 and the sequence from 0, so step 3 reads boards[2]. Step 0, used at levels
  // 1 and 4, reads boards[0].
  const int last = boards[static_cast<size_t>(c.step == 0 ? 0 : c.step - 1)];
  // Any board but the expected one will do. In WrongLevel3Step2 (layout 2) board 14 is expected,
  // so 11 is tapped, although 11 was the right answer one step earlier.
  const int wrong = last == 11 ? 12 : 11;
  const int scoreBefore = game()->getScore();
  // Held by reference so that it can still be asked for its parent after the rebuild. Looking up
  // tag 11 again would find the new level's board instead.
  engine::RefPtr<engine::Node> board(node(11));
  // Reaching the level may already have played the star sound; clearing here makes the counts
  // start at the tap.
  stage.audio().clear();
  tapBoard(c.level, c.right ? last : wrong);
  EXPECT_EQ(game()->getLevel(), c.levelAfter);
  EXPECT_EQ(game()->getScore(), scoreBefore + (c.right ? kPoints[c.level] : 0));
  EXPECT_FALSE(game()->isTouchOpen());

  // The label still has its old text here, so the first difference from it marks the moment the
  // new score is shown.
  const std::string shownScore = scoreText();
  double star = kNever, score = kNever, handGone = kNever, nextLevel = kNever, win = kNever;
  for (int frame = 1; frame <= 4 * 60; ++frame) {
    stage.frame();
    const double t = frame * kFrame;
    // The `< 0` guards keep the first frame at which each effect is seen; later frames can't
    // overwrite it.
    if (star < 0 && timesPlayed(kStarSound) > 0) star = t;
    if (score < 0 && scoreText() != shownScore) score = t;
    if (handGone < 0 && !node(ListenGameScene::kTagHand)) handGone = t;
    if (nextLevel < 0 && !board->getParent()) nextLevel = t;
    if (win < 0 && timesPlayed(kWinSound) > 0) win = t;
  }
  const auto expectAt = [](double actual, double expected, const char* what) {
    if (expected < 0) {
      EXPECT_LT(actual, 0) << what << " came after " << actual << " s";
    } else {
      // One and a half frames accept the expected frame and its neighbour on either side, but not
      // two frames off, and absorb rounding in the products of kFrame.
      EXPECT_NEAR(actual, expected, 1.5 * kFrame) << what;
    }
  };
  expectAt(star, c.star, "praise and star");
  expectAt(score, c.score, "new score");
  expectAt(handGone, c.handGone, "hand gone");
  expectAt(nextLevel, c.nextLevel, "next level built");
  expectAt(win, c.win, "celebration");
  EXPECT_EQ(scoreText(), std::to_string(game()->getScore()));
  // The next hand is at least 5 s away: touches are still closed.
  EXPECT_FALSE(game()->isTouchOpen());
}

INSTANTIATE_TEST_SUITE_P(All, Outcomes, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListenTest, AfterALevelEndingTapFurtherTapsAreIgnoredUntilTheNextHand) {
  for (bool right : {true, false}) {
    SCOPED_TRACE(right ? "right" : "wrong");
    reach(2, 1, 0);
    if (HasFatalFailure()) return;
    tapBoard(1, right ? 11 : 12);
    const int level = game()->getLevel();
    const int score = game()->getScore();
    // Lets the work due on the next frame happen first. After a right tap level 2 is built then,
    // and its nodes belong in `before`, not among those the ignored taps might add.
    stage.frame();
    const std::vector<engine::Node*> before = children();
    for (int board : {11, 12, 13, 14}) tapBoard(1, board);
    EXPECT_EQ(addedSince(before).size(), 0u);
    EXPECT_EQ(game()->getLevel(), level);
    EXPECT_EQ(game()->getScore(), score);
    // The game moved on to level 2 with the same layout.
    waitForHand();
    EXPECT_EQ(game()->getLevel(), 2);
    EXPECT_EQ(game()->getBoardLayout(), 2);
  }
}

// Layout 2, level 3 (thin, short, fat on boards 11, 14, 13), tapped right, and with a wrong
// second tap.
TEST_F(ListenTest, TheWorkedExampleComesOutExactly) {
  // A tap adds exactly two nodes at once, first the light on the board and then the word. The
  // sound is looked for one frame later, as the first effect since the clear.
  const auto tapAndSee = [this](int board, const char* word, engine::Vec2 light, engine::Vec2 at,
                                const char* sound) {
    const std::vector<engine::Node*> before = children();
    stage.audio().clear();
    tapBoard(3, board);
    const std::vector<engine::Node*> added = addedSince(before);
    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(added[0]->getPosition(), light);
    EXPECT_EQ(frameOf(added[1]), word);
    EXPECT_EQ(added[1]->getPosition(), at);
    stage.frame();
    EXPECT_EQ(effects().at(0), sound);
  };
  reach(2, 3, 1);
  if (HasFatalFailure()) return;
  tapAndSee(11, "s23thin.png", {440, 600}, {440, 700}, "ListenGame/mp3/pubthin.ogg");
  EXPECT_EQ(game()->getAnswerStep(), 2);
  tapAndSee(14, "s23short.png", {840, 300}, {840, 200}, "ListenGame/mp3/pubshort.ogg");
  EXPECT_EQ(game()->getAnswerStep(), 3);
  const int score = game()->getScore();
  engine::RefPtr<engine::Node> board(node(11));
  tapAndSee(13, "s23fat.png", {840, 600}, {840, 700}, "ListenGame/mp3/pubfat.ogg");
  EXPECT_EQ(game()->getScore(), score + 25);
  EXPECT_EQ(game()->getLevel(), 4);
  EXPECT_FALSE(game()->isTouchOpen());
  // tapAndSee has already spent one frame, so the checks fall just after 0.3 s and 0.8 s. The next
  // at about 2.77 s still finds the old boards, and the one at about 2.87 s finds them gone, which
  // brackets the build at 2.8 s.
  stage.advance(0.3);
  EXPECT_EQ(timesPlayed(kStarSound), 1);
  EXPECT_EQ(scoreText(), std::to_string(score));
  stage.advance(0.5);
  EXPECT_EQ(scoreText(), std::to_string(score + 25));
  EXPECT_EQ(node(ListenGameScene::kTagHand), nullptr);
  stage.advance(1.95);
  EXPECT_NE(board->getParent(), nullptr);
  stage.advance(0.1);
  EXPECT_EQ(board->getParent(), nullptr);
  EXPECT_NE(node(16), nullptr);  // six boards now

  reach(2, 3, 2);
  if (HasFatalFailure()) return;
  const int before = game()->getScore();
  tapAndSee(12, "s23tall.png", {440, 300}, {440, 200}, "ListenGame/mp3/pubtall.ogg");
  EXPECT_EQ(game()->getLevel(), 4);
  EXPECT_EQ(game()->getScore(), before);
  stage.advance(0.5);
  EXPECT_EQ(timesPlayed(kNoSound), 1);
  // Taken before the rebuild at 1 s, so it is a board of level 3. With the frame inside tapAndSee
  // it is checked at about 0.92 s, still there, and at about 1.02 s, gone.
  engine::RefPtr<engine::Node> fourBoards(node(11));
  stage.advance(0.4);
  EXPECT_NE(fourBoards->getParent(), nullptr);
  stage.advance(0.1);
  EXPECT_EQ(fourBoards->getParent(), nullptr);
}

// The lights of a level go when the next one is built; the highlight and word of a tap only fade
// and stay in the tree, invisible, until the screen goes.
TEST_F(ListenTest, TheFeedbackOfATapOutlivesTheNextLevelsBuild) {
  reach(1, 1, 0);
  if (HasFatalFailure()) return;
  const std::vector<engine::Node*> before = children();
  tapBoard(1, 11);  // wrong: big
  std::vector<engine::RefPtr<engine::Node>> feedback;
  for (engine::Node* n : addedSince(before)) feedback.emplace_back(n);
  ASSERT_EQ(feedback.size(), 2u);
  waitForHand();
  EXPECT_EQ(game()->getLevel(), 2);
  for (const auto& n : feedback) {
    EXPECT_EQ(n->getParent(), stage.layer());
    EXPECT_EQ(n->getOpacity(), 0);
  }
}

TEST_F(ListenTest, LevelSevenRebuildsTheSixBoardsWithoutPromptsAndKeepsTouchesClosed) {
  reach(2, 6, 1);
  if (HasFatalFailure()) return;
  tapBoard(6, 11);  // expected: 12
  // Just past the 1 s at which a wrong answer's rebuild comes.
  stage.advance(1.05);
  EXPECT_EQ(game()->getLevel(), 7);
  for (int tag = 11; tag <= 22; ++tag) EXPECT_NE(node(tag), nullptr) << tag;
  for (int tag = 51; tag <= 56; ++tag) EXPECT_EQ(node(tag), nullptr) << tag;
  const std::vector<engine::Node*> before = children();
  // Board 12 was the expected answer a moment ago, so a tap that still counted would add a light
  // and a word.
  tapBoard(6, 12);
  EXPECT_EQ(addedSince(before).size(), 0u);
  EXPECT_EQ(node(ListenGameScene::kTagEar), nullptr);
  EXPECT_EQ(node(ListenGameScene::kTagHand), nullptr);
  EXPECT_FALSE(game()->isTouchOpen());
}

}  // namespace
}  // namespace listen_test
