// The big/small contest: blowing balloons, the tie table, bees, swaying bunches, the bubble
// curtain and the three character sets, with every random draw scripted.
#include <string>
#include <vector>

#include "Classes/contest/BigSmallLayer.h"
#include "engine/action/ActionManager.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "tests/game/contest/ContestStage.h"

namespace contest_test {
namespace {

// Plays whole rounds of the big/small contest on a test stage and checks pictures, places, scales,
// sounds and timers against exact times. A test opens the scene, waits for the first curtain to
// pass and starts a round with a touch on a child. It then moves the clock to the moment it wants
// to look at. Random draws are queued just before the step that uses them, so the order of
// scripting and tapping matters. Sides are numbered 1 for left and 2 for right, and the paired
// tags are indexed by side minus one.
constexpr int kBunchTag[] = {3, 4};
constexpr int kChildTag[] = {5, 6};
constexpr int kBalloonTag[] = {7, 8};
constexpr int kPromptTag[] = {9, 10};
constexpr int kLeftWordTag = 11, kRightWordTag = 12;
constexpr int kBoardTag = 13;
constexpr int kCurtainTag = 14;
constexpr int kFatThinButton = 1, kTallShortButton = 2;
// Draws that settle which balloon a bee makes for: 0 sends it left, 10 sends it right.
constexpr uint32_t kLeftDraw = 0, kRightDraw = 10;

const std::string kBlow = "CompeteGame/audio/s22blow.wav";
const std::string kSway = "CompeteGame/audio/s22balloon.mp3";
const std::string kBeeSound = "CompeteGame/audio/s22bee.wav";
const std::string kPop = "CompeteGame/audio/s22blowout.mp3";
const std::string kCurtainSound = "CompeteGame/audio/s22change1.wav";
const std::string kIntro = "CompeteGame/audio/s22bigintro.mp3";
const std::string kBig = "PublicAudio/pubbig.wav";
const std::string kSmall = "PublicAudio/pubsmall.wav";

// A balloon after `taps` taps: worked out in double, kept in single precision.
float balloonScale(int taps) {
  // Rounding to float happens once, at the end, since the tests compare scales exactly and the tie
  // table hangs on the last bit. Four taps give 0.1 + 0.025 * 4 = 0.2, the size at which a bee can
  // pop the balloon.
  return static_cast<float>(0.1 + 0.025 * taps);
}

// Drives the contest through its own touches, so a helper leaves the round as a player would have.
// Later helpers rely on earlier ones: the opening must be over before startRound, and
// sendTheBeeAway counts its time from the end of startRound.
class BigSmallTest : public ContestTest {
 protected:
  // The draws are queued before the scene is built, so that a draw made during the build already
  // comes from the script.
  void openBigSmall() {
    stage.scriptRandom({0, 0, 0, 0});
    open(&BigSmallLayer::scene);
  }
  // The cast is unchecked, so call this while the big/small contest is the layer on stage.
  BigSmallLayer* contest() const { return static_cast<BigSmallLayer*>(layer()); }
  // The first curtain takes 3 s; the extra frame carries the clock past its end, when touches and
  // the tall/short button are on.
  void waitForOpening() { stage.advance(3.0 + kFrame); }
  // The child is looked up again for every tap, so the touch lands on its present centre. With
  // zero or fewer times nothing is tapped, which playRound relies on.
  void tapChild(int side, int times = 1) {
    for (int i = 0; i < times; ++i) stage.tap(stage.centreOf(node(kChildTag[side - 1])));
  }
  float balloon(int side) const { return node(kBalloonTag[side - 1])->getScale(); }
  // The first touch, on `side`'s child; the bee timer's interval is 5 + (draw mod 3) s. Waits
  // until the board has landed and the countdown runs.
  void startRound(int side, uint32_t beeIntervalDraw = 0) {
    // Must be queued before the tap, because the touch that starts the round also leads to the
    // draw for the bee interval.
    stage.scriptRandom({beeIntervalDraw});
    tapChild(side);
    ASSERT_GT(advanceUntil([this] { return contest()->countdownLabel() != nullptr; }), 0);
  }
  // At the bee's first tick (5 s after the board landed) sends it to a side with no taps yet,
  // which ends the bee timer for the round.
  void sendTheBeeAway(int startingSide) {
    // The bee goes to the side that did not start. Its balloon is still at 0.1, under the 0.2 a
    // bee needs, so the timer stops and later taps cannot be undone by a pop. The 5.0 s below fits
    // a round started with interval draw 0 and no time passed since.
    stage.scriptRandom({startingSide == 2 ? kLeftDraw : kRightDraw});
    stage.advance(5.0);
    ASSERT_FALSE(contest()->isScheduled(BigSmallLayer::kBeeTimer));
  }
  // A round whose taps are made after the bee has gone.
  void playRound(int left, int right) {
    // The starter's first tap is made by startRound, so one less is tapped below. For 4 to 1 the
    // right side starts, the bee goes left, then the left gets four taps and the right none. At
    // least one side needs a tap, since starting the round already costs one.
    const int starter = right > 0 ? 2 : 1;
    startRound(starter);
    sendTheBeeAway(starter);
    tapChild(1, starter == 1 ? left - 1 : left);
    tapChild(2, starter == 2 ? right - 1 : right);
  }
  std::vector<engine::Sprite*> bees() const { return spritesShowing("s22bee1.png"); }
  // Looks through the layer's direct children, so a burst nested deeper would not be found.
  std::vector<engine::ParticleSystem*> bursts() const {
    std::vector<engine::ParticleSystem*> found;
    for (engine::Node* child : layer()->getChildren()) {
      if (auto* burst = dynamic_cast<engine::ParticleSystem*>(child)) found.push_back(burst);
    }
    return found;
  }
};

// Looks at the scene before any time has passed, then half way through the opening curtain and at
// its end.
TEST_F(BigSmallTest, BuildsTheFirstSetBehindTheRisingBubbles) {
  openBigSmall();
  EXPECT_EQ(stage.audio().musicPath(), "CompeteGame/audio/s22bgballoon.mp3");
  EXPECT_EQ(contest()->currentSet(), 1);
  ASSERT_NE(node(kCurtainTag), nullptr);
  EXPECT_EQ(node(kCurtainTag)->getZOrder(), 1001);
  EXPECT_EQ(pictureOf(node(kChildTag[0])), "s22BSch1left1.png");
  EXPECT_EQ(node(kChildTag[0])->getPosition(), engine::Vec2(458, 378));
  EXPECT_EQ(pictureOf(node(kChildTag[1])), "s22BSch1right1.png");
  EXPECT_EQ(node(kChildTag[1])->getPosition(), engine::Vec2(810, 405));
  for (int side : {1, 2}) {
    SCOPED_TRACE(side);
    EXPECT_EQ(pictureOf(node(kBalloonTag[side - 1])), "s22BSch1Bubble.png");
    EXPECT_EQ(balloon(side), 0.1f);
    EXPECT_EQ(node(kBalloonTag[side - 1])->getAnchorPoint(), engine::Vec2(0.5f, 0));
    EXPECT_EQ(node(kPromptTag[side - 1])->getPosition(), node(kChildTag[side - 1])->getPosition());
    EXPECT_EQ(pictureOf(node(kBunchTag[side - 1])), "s22bubbles.png");
  }
  EXPECT_TRUE(menuOn(kFatThinButton));
  EXPECT_FALSE(menuOn(kTallShortButton)) << "off until the first curtain has passed";

  stage.advance(1.5);
  // Half way through the 3 s the curtain has covered half of its 1400: 100 + 700 = 800.
  EXPECT_NEAR(node(kCurtainTag)->getPositionY(), 100 + 1400 / 2.0, 10);
  stage.advance(1.5);
  EXPECT_EQ(node(kCurtainTag), nullptr);
  EXPECT_TRUE(menuOn(kTallShortButton));
  EXPECT_EQ(timesPlayed(kIntro), 1);
  EXPECT_TRUE(layerHearsTouches());
}

// Follows one round from the first touch to time out, with the second child joining after the
// board has landed.
TEST_F(BigSmallTest, TheFirstTouchOnAChildStartsTheRoundAndBlowsItsBalloon) {
  openBigSmall();
  waitForOpening();
  clearAudio();
  stage.scriptRandom({2});  // bees every 7 s
  tapChild(2);
  EXPECT_EQ(effects(), std::vector<std::string>{kBlow});
  EXPECT_EQ(node(kPromptTag[1]), nullptr);
  EXPECT_NE(node(kPromptTag[0]), nullptr);
  EXPECT_TRUE(contest()->isRoundStarted());
  EXPECT_EQ(balloon(2), balloonScale(1));
  ASSERT_NE(node(kBoardTag), nullptr);
  // The board starts above its resting place and comes down from 868 to 721; the countdown label
  // appears once it is there.
  EXPECT_EQ(node(kBoardTag)->getPosition(), engine::Vec2(625, 868));
  // The child blows through its three frames and stays on the last.
  stage.advance(0.25 + kFrame);
  EXPECT_EQ(pictureOf(node(kChildTag[1])), "s22BSch1right3.png");

  ASSERT_GT(advanceUntil([this] { return contest()->countdownLabel() != nullptr; }), 0);
  EXPECT_EQ(contest()->countdownLabel()->getString(), "10");
  EXPECT_EQ(node(kBoardTag)->getPosition(), engine::Vec2(625, 721));
  // The second child joins a round already running: its own prompt goes and its balloon grows by
  // one step.
  tapChild(1);
  EXPECT_EQ(node(kPromptTag[0]), nullptr);
  EXPECT_EQ(balloon(1), balloonScale(1));

  // The ten seconds run from the landing of the board, not from the first touch.
  EXPECT_NEAR(advanceUntilCountdownShows("0"), 10.0, kToTheFrame);
  EXPECT_EQ(timesPlayed(kTimeout), 1);
  EXPECT_FALSE(layerHearsTouches());
  EXPECT_FALSE(contest()->isScheduled(BigSmallLayer::kChangeTimeTimer));
  EXPECT_FALSE(contest()->isScheduled(BigSmallLayer::kBeeTimer));
}

// Taps made on the two sides and the side that should win. The winner is written out by hand
// rather than worked out, because leads of two taps do not all end alike.
struct TieCase {
  int left, right;
  int winner;  // 0 for a tie
};

// This text also becomes the test's name, so it may hold just letters, digits and underscores and
// must differ between cases. TieCase{2, 0, 1} gives 2to0.
void PrintTo(const TieCase& c, std::ostream* out) {
  *out << c.left << "to" << c.right;
}

class BigSmallResult : public BigSmallTest, public ::testing::WithParamInterface<TieCase> {};

// Two taps are worth 0.05 on paper, but the rounded scales decide. For 2 to 0, 0.15f - 0.1f is
// about 0.0500000045, which reaches 0.05 and wins. For 3 to 1, 0.175f - 0.125f is about
// 0.049999997, which falls short and ties.
TEST_P(BigSmallResult, TheBiggerBalloonWinsByAtLeastPointOhFiveInSinglePrecision) {
  const TieCase& c = GetParam();
  openBigSmall();
  waitForOpening();
  playRound(c.left, c.right);
  ASSERT_EQ(contest()->taps(1), c.left);
  ASSERT_EQ(contest()->taps(2), c.right);
  EXPECT_EQ(balloon(1), balloonScale(c.left));
  EXPECT_EQ(balloon(2), balloonScale(c.right));
  ASSERT_GE(advanceUntilCountdownShows("0"), 0);
  clearAudio();
  // Times in the record count from the tick that shows 0. Three seconds reach past the latest
  // sound expected, the curtain's at 2.5 s.
  const std::vector<TimedSound> sounds = record(3.0);

  if (c.winner == 0) {
    EXPECT_EQ(node(kLeftWordTag), nullptr);
    EXPECT_EQ(node(kRightWordTag), nullptr);
    EXPECT_EQ(effects(), std::vector<std::string>{kCurtainSound}) << "no voice after a tie";
    // With no words to show, the curtain comes half a second sooner than after a win.
    EXPECT_NEAR(firstAt(sounds, kCurtainSound), 2.0, kToTheFrame);
    return;
  }
  const bool left = c.winner == 1;
  ASSERT_NE(node(kLeftWordTag), nullptr);
  ASSERT_NE(node(kRightWordTag), nullptr);
  EXPECT_EQ(pictureOf(node(kLeftWordTag)), left ? "s22bigleft.png" : "s22smallleft.png");
  EXPECT_EQ(pictureOf(node(kRightWordTag)), left ? "s22smallright.png" : "s22bigright.png");
  EXPECT_EQ(node(kLeftWordTag)->getPosition(), engine::Vec2(76, 594));
  EXPECT_EQ(node(kRightWordTag)->getPosition(), engine::Vec2(1204, 594));
  // No sound when a word is made: the big voice on the first word's arrival, the second word
  // 0.4 s later, the small voice on its arrival, the bubbles 2.5 s after the tick.
  EXPECT_EQ(effects(), (std::vector<std::string>{kBig, kSmall, kCurtainSound}));
  EXPECT_NEAR(firstAt(sounds, kBig), 1.2, kToTheFrame);
  EXPECT_NEAR(firstAt(sounds, kSmall), 1.8, kToTheFrame);
  EXPECT_NEAR(firstAt(sounds, kCurtainSound), 2.5, kToTheFrame);
}

// A lead of one tap ties and of three wins; a lead of two wins or ties by the rounding.
INSTANTIATE_TEST_SUITE_P(TieTable, BigSmallResult,
                         ::testing::Values(TieCase{2, 0, 1}, TieCase{7, 5, 1}, TieCase{8, 6, 1},
                                           TieCase{3, 1, 0}, TieCase{4, 2, 0}, TieCase{5, 3, 0},
                                           TieCase{6, 4, 0}, TieCase{9, 7, 0}, TieCase{10, 8, 0},
                                           TieCase{1, 0, 0}, TieCase{4, 3, 0}, TieCase{4, 1, 1},
                                           TieCase{0, 2, 2}, TieCase{5, 7, 2}, TieCase{1, 3, 0},
                                           TieCase{0, 1, 0}),
                         ::testing::PrintToStringParamName());

// Covers the bee's whole flight of 1 s: it sets off on the tick, is half way after 0.5 s, then
// pops the balloon.
TEST_F(BigSmallTest, ABeePopsABalloonOfPointTwoAndTheSideStartsAgain) {
  openBigSmall();
  waitForOpening();
  startRound(1, 0);  // bees every 5 s
  tapChild(1, 3);    // four taps: 0.2
  ASSERT_EQ(balloon(1), balloonScale(4));
  // A bee that finds its balloon big enough takes two draws, one for the side and one for the
  // interval to the next bee: 5 + 1 = 6 s.
  stage.scriptRandom({kLeftDraw, 1});  // to the left balloon; the next bee 6 s on
  // Stops one frame short of the tick, so that the next single frame holds the bee's start and
  // nothing before it.
  stage.advance(5.0 - kFrame);
  clearAudio();
  stage.frame();
  EXPECT_EQ(effects(), std::vector<std::string>{kBeeSound});
  ASSERT_EQ(bees().size(), 1u);
  engine::Sprite* bee = bees()[0];
  EXPECT_EQ(bee->getZOrder(), 10);
  // The balloon hangs from its bottom edge at y 330, so the bee aims at its middle: 330 + 0.2 *
  // 550 / 2 = 385. Half way down from 868 that makes 626.5.
  const float targetY = 330 + balloonScale(4) * 550 * 0.5f;
  EXPECT_NEAR(bee->getPositionY(), 868, 10);
  EXPECT_NEAR(bee->getPositionX(), 470, 0.01);

  tapChild(1, 2);  // the target was fixed when the bee set off
  stage.advance(0.5);
  EXPECT_NEAR(bee->getPositionY(), 868 + (targetY - 868) / 2, 10);
  clearAudio();
  stage.advance(0.5);
  EXPECT_TRUE(bees().empty());
  EXPECT_EQ(effects(), std::vector<std::string>{kPop});
  // The pop puts the side back to its starting size and forgets its taps, including the two made
  // while the bee was flying.
  EXPECT_EQ(balloon(1), 0.1f);
  EXPECT_EQ(contest()->taps(1), 0);
  ASSERT_EQ(bursts().size(), 1u);
  EXPECT_EQ(bursts()[0]->file(), "CompeteGame/image/whitebob.plist");
  EXPECT_EQ(bursts()[0]->getPosition(), engine::Vec2(470, 330 + 120));
  EXPECT_EQ(bursts()[0]->getZOrder(), 100);
  EXPECT_TRUE(bursts()[0]->isAutoRemoveOnFinish());
  EXPECT_TRUE(contest()->isScheduled(BigSmallLayer::kBeeTimer)) << "the next bee is on its way";
}

// The bee's side is drawn without regard to size: the right balloon stands at 0.3, yet the bee
// picks the left one at 0.175 and the timer ends.
TEST_F(BigSmallTest, ABeePickedForASmallBalloonEndsTheBeeTimerAndIsFreed) {
  openBigSmall();
  waitForOpening();
  startRound(1, 0);
  tapChild(1, 2);  // three taps: 0.175
  tapChild(2, 8);  // big, but not picked
  stage.advance(4.0);
  // Counted after 4 s, when the children's blowing of 0.25 s is long over, so that an action left
  // running by the bee would show up as a difference.
  const size_t actionsBefore = engine::ActionManager::instance().size();
  stage.scriptRandom({kLeftDraw});
  clearAudio();
  stage.advance(1.0);
  EXPECT_EQ(effects(), std::vector<std::string>{kBeeSound}) << "the bee is heard all the same";
  EXPECT_TRUE(bees().empty());
  EXPECT_FALSE(contest()->isScheduled(BigSmallLayer::kBeeTimer));
  EXPECT_EQ(engine::ActionManager::instance().size(), actionsBefore)
      << "the bee that stayed home keeps no animation running";
  clearAudio();
  // Another 5 s is the shortest bee interval, so a timer still alive would have sounded again by
  // now.
  stage.advance(5.0);
  EXPECT_EQ(timesPlayed(kBeeSound), 0);
  EXPECT_EQ(balloon(2), balloonScale(8));
}

// The left balloon leads by 0.225 to 0.15 when time runs out, but the bee pops it before the sizes
// are compared, so the right side wins.
TEST_F(BigSmallTest, ABeeStillFlyingWhenTimeRunsOutPopsItsBalloonBeforeTheResult) {
  openBigSmall();
  waitForOpening();
  startRound(1, 0);
  tapChild(1, 4);  // 0.225
  tapChild(2, 2);  // 0.15
  stage.scriptRandom({kRightDraw});
  stage.advance(5.0);  // the first bee goes for the small right balloon: no more bees
  ASSERT_GE(advanceUntilCountdownShows("1"), 0);
  // Half a second into the last second, a bee with a flight of 1 s arrives 0.5 s after the
  // countdown shows 0.
  stage.advance(0.5);
  // Bee ticks 5 to 7 s apart from the board's landing never leave in the last second of a 10 s
  // round, so this tick is run by hand.
  stage.scriptRandom({kLeftDraw, 0});
  contest()->randomBee();
  ASSERT_EQ(bees().size(), 1u);
  ASSERT_GE(advanceUntilCountdownShows("0"), 0);
  EXPECT_EQ(bees().size(), 1u) << "still on its way";
  stage.advance(0.5 + kFrame);
  EXPECT_TRUE(bees().empty());
  EXPECT_EQ(balloon(1), 0.1f);
  stage.advance(0.5);
  ASSERT_NE(node(kRightWordTag), nullptr);
  EXPECT_EQ(pictureOf(node(kRightWordTag)), "s22bigright.png") << "0.15 against 0.1 wins";
}

// A sway takes 0.8 s: 0.2 out to one side, 0.4 across to the other and 0.2 back to rest. Its angle
// is 3 degrees plus the draw, so a draw of 2 gives 5.
TEST_F(BigSmallTest, ABunchSwaysOnlyWhenAtRest) {
  openBigSmall();
  waitForOpening();
  clearAudio();
  engine::Node* bunch = node(kBunchTag[0]);
  stage.scriptRandom({2});  // 5 degrees
  stage.tap(stage.centreOf(bunch));
  EXPECT_EQ(effects(), std::vector<std::string>{kSway});
  stage.advance(0.2 + kFrame);
  EXPECT_NEAR(bunch->getRotation(), 5, 0.5);
  clearAudio();
  // This draw stays in the queue, because a touch during a sway takes none; the next accepted
  // touch uses it and sways by 3 degrees.
  stage.scriptRandom({0});
  stage.tap(stage.centreOf(bunch));
  EXPECT_TRUE(effects().empty()) << "a touch during a sway does nothing";
  stage.advance(0.4);
  EXPECT_NEAR(bunch->getRotation(), -5, 0.5);
  stage.advance(0.2);
  EXPECT_EQ(bunch->getRotation(), 0);
  stage.tap(stage.centreOf(bunch));
  stage.advance(0.2 + kFrame);
  EXPECT_NEAR(bunch->getRotation(), 3, 0.5) << "the draw left over from the ignored touch";
  EXPECT_FALSE(contest()->isRoundStarted()) << "a bunch is not a child";
}

// Plays three rounds in a row, each ending in a new set, and checks the reset while the curtain
// still covers it.
TEST_F(BigSmallTest, BubblesRiseOverTheResetAndTheSetsComeInTurn) {
  openBigSmall();
  waitForOpening();
  struct SetLook {
    const char* left;
    engine::Vec2 leftAt;
    const char* leftBalloon;
    engine::Vec2 leftBalloonAt;
    const char* right;
    engine::Vec2 rightAt;
    const char* rightBalloon;
    engine::Vec2 rightBalloonAt;
  };
  // Looks in the order they appear after a round: the second set, the third, then the first again.
  const SetLook looks[] = {
      {"s22BSch2left1.png",
       {442, 346},
       "s22BSch2LeftBubble.png",
       {440, 328},
       "s22BSch2right1.png",
       {892, 405},
       "s22BSch2RightBubble.png",
       {878, 343}},
      {"s22BSch3left1.png",
       {416, 402},
       "s22BSch3LeftBubble.png",
       {467, 386},
       "s22BSch3right1.png",
       {828, 422},
       "s22BSch3RightBubble.png",
       {824, 481}},
      {"s22BSch1left1.png",
       {458, 378},
       "s22BSch1Bubble.png",
       {470, 330},
       "s22BSch1right1.png",
       {810, 405},
       "s22BSch1Bubble.png",
       {825, 372}},
  };
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE("after round " + std::to_string(round + 1));
    // Three taps to none, 0.175 against 0.1, is a clear win, so the curtain comes 2.5 s after the
    // zero and not after the 2.0 s of a tie.
    playRound(3, 0);
    ASSERT_GE(advanceUntilCountdownShows("0"), 0);
    stage.advance(2.5 + kFrame);  // bubblesIn
    ASSERT_NE(node(kCurtainTag), nullptr);
    EXPECT_NEAR(node(kCurtainTag)->getPositionY(), -600, 15);  // rises 7 a frame
    EXPECT_FALSE(layerHearsTouches());
    // Unlike during the opening curtain, the tall/short button stays on here.
    EXPECT_TRUE(menuOn(kTallShortButton));
    EXPECT_EQ(timesPlayed(kCurtainSound), 1);
    // Clears the count for the checks to come: the intro must play once as this curtain ends, and
    // the next round's curtain sound is counted from nothing.
    clearAudio();

    stage.advance(2.0);  // resetGame behind the curtain
    const SetLook& look = looks[round];
    EXPECT_EQ(contest()->currentSet(), round == 2 ? 1 : round + 2);
    EXPECT_EQ(pictureOf(node(kChildTag[0])), look.left);
    EXPECT_EQ(node(kChildTag[0])->getPosition(), look.leftAt);
    EXPECT_EQ(pictureOf(node(kBalloonTag[0])), look.leftBalloon);
    EXPECT_EQ(node(kBalloonTag[0])->getPosition(), look.leftBalloonAt);
    EXPECT_EQ(pictureOf(node(kChildTag[1])), look.right);
    EXPECT_EQ(node(kChildTag[1])->getPosition(), look.rightAt);
    EXPECT_EQ(pictureOf(node(kBalloonTag[1])), look.rightBalloon);
    EXPECT_EQ(node(kBalloonTag[1])->getPosition(), look.rightBalloonAt);
    EXPECT_EQ(node(kLeftWordTag), nullptr);
    EXPECT_EQ(node(kBoardTag), nullptr);
    EXPECT_EQ(contest()->countdownLabel(), nullptr);
    EXPECT_EQ(findLabel(), nullptr);
    EXPECT_NE(node(kPromptTag[0]), nullptr);
    EXPECT_NE(node(kPromptTag[1]), nullptr);
    EXPECT_FALSE(contest()->isRoundStarted());
    EXPECT_EQ(contest()->taps(1), 0);

    stage.advance(3.0 + kFrame);  // 5 s after bubblesIn the curtain has gone
    EXPECT_EQ(node(kCurtainTag), nullptr);
    EXPECT_TRUE(layerHearsTouches());
    EXPECT_EQ(timesPlayed(kIntro), 1);
  }
}

}  // namespace
}  // namespace contest_test
