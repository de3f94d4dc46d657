// The tall/short contest: prompts, rain and growth, lightning, the countdown, the result, the
// cloud curtain and the round cycle, with every random draw scripted.
#include <cmath>
#include <string>
#include <vector>

#include "Classes/contest/TallShortLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "tests/game/contest/ContestStage.h"

namespace contest_test {
namespace {

// Indexed by side - 1. The prompt and the cloud's menu share this place, so the same point serves
// for the first touch and for the later taps.
constexpr engine::Vec2 kCloud[] = {{450, 676}, {834, 676}};
constexpr int kPromptTag[] = {13, 90};
constexpr int kBoardTag = 91;
constexpr int kLeftWordTag = 11, kRightWordTag = 12;
constexpr int kLeftCurtainTag = 3, kRightCurtainTag = 4;
constexpr int kBigSmallButton = 1, kFatThinButton = 2;
constexpr int kDrawsPerTap = 20;  // ten drops, x then y

const std::string kImages = "CompeteGame/image/";
const std::string kRainSound = "CompeteGame/audio/s22rain.mp3";
const std::string kGrowSound = "CompeteGame/audio/s22taller.wav";
const std::string kBoltSound = "CompeteGame/audio/s22lightening.mp3";
const std::string kWordSound = "CompeteGame/audio/s22wordout.mp3";
const std::string kCurtainSound = "CompeteGame/audio/s22change2.wav";
const std::string kIntro = "CompeteGame/audio/s22tallintro.mp3";
const std::string kTall = "PublicAudio/pubtall.wav";
const std::string kShort = "PublicAudio/pubshort.wav";
const std::string kDrop = kImages + "s22raindrop-ipad.png";
const std::string kBolt = kImages + "s22lightning-ipad.png";
const std::string kCurtain = kImages + "s24cloudclouse-ipad.png";

std::string treePicture(int number) {
  return kImages + "s22tree" + std::to_string(number) + "-ipad.png";
}

// Where a side's tree stands and what it shows after `taps` taps from a fresh round with even
// parity, written out from the growth rules: a step every second tap, picture 2 at step 12,
// the full-grown picture at step 15 (counted on as 16), rising 10 a step up to step 25.
struct TreeLook {
  // The step as the layer counts it, including the jump from 14 to 16. It keeps rising after the
  // tree has stopped.
  int growth;
  int picture;  // 0: the round's full-grown picture
  engine::Vec2 position;
};
// Worked examples for the left side: 24 taps give step 12, picture 2 at y 227; 30 taps give 15,
// counted as 16, so the full-grown picture stands at 77 + 160 = 237. After 48 taps the step is 25
// and y is 327, where it stays: 60 taps count as step 31 at the same height.
TreeLook expectedTree(int side, int taps) {
  const float youngX = side == 1 ? 426 : 845, grownX = side == 1 ? 428 : 847;
  int g = taps / 2;
  // Step 15 is thus never reported: 28 taps give 14 and 30 taps give 16.
  if (g >= 15) g += 1;
  if (g <= 11) return {g, 1, {youngX, 99.0f + 10 * g}};
  // Steps 12 to 14 share one height, which is why different steps can still end in a tie.
  if (g <= 14) return {g, 2, {grownX, 227}};
  return {g, 0, {grownX, 77.0f + 10 * std::min(g, 25)}};
}

class TallShortTest : public ContestTest {
 protected:
  // Builds the contest with the round's full-grown tree drawn from `finalDraw` and the two
  // switch buttons bobbing by their smallest step.
  void openTallShort(uint32_t finalDraw = 0) {
    // The build takes five draws in this order: the full-grown tree (3 + draw), then x and y of
    // the bob for each of the two buttons. A zero pair means +3 and -5.
    stage.scriptRandom({finalDraw, 0, 0, 0, 0});
    open(&TallShortLayer::scene);
  }
  TallShortLayer* contest() const { return static_cast<TallShortLayer*>(layer()); }
  // The first curtain has opened and the introduction spoken.
  void waitForOpening() { stage.advance(1.1); }

  // A side's first touch of the round, on its prompt; with `intervalDraw` for the lightning
  // timer when it starts the round (3 -> every 6 s).
  void touchPrompt(int side, uint32_t intervalDraw = 3) {
    // Only the touch that starts the round draws the lightning interval, so nothing is queued when
    // the other side has been touched already. The twenty rain draws come first and the interval
    // after them; the other way round, a drop would use up the interval. The timer runs every 3 +
    // draw seconds.
    if (!contest()->isRoundStarted()) {
      scriptZeros(kDrawsPerTap);
      stage.scriptRandom({intervalDraw});
    }
    stage.tap(kCloud[side - 1]);
  }
  void tapCloud(int side, int times = 1) {
    for (int i = 0; i < times; ++i) stage.tap(kCloud[side - 1]);
  }
  // Both sides start with `left` and `right` taps (each at least 1: the prompt touch).
  void playRound(int left, int right) {
    // The prompts must go first: a cloud takes taps only after its prompt was touched. That touch
    // counts as a tap, hence the - 1 below.
    touchPrompt(1);
    touchPrompt(2);
    tapCloud(1, left - 1);
    tapCloud(2, right - 1);
  }
  // Drops still falling; each leaves the layer when its fall ends.
  int drops() const { return static_cast<int>(spritesShowing(kDrop).size()); }
};

TEST_F(TallShortTest, BuildsTheStageBehindTheOpeningCloudsAndSpeaksWhenTheyHaveGone) {
  stage.scriptRandom({2, 1, 3, 0, 4});  // full-grown tree 5; bobbing (+4, -8) and (+3, -9)
  // Runs the scene directly, since open() would clear the curtain sound checked below.
  stage.run(TallShortLayer::scene());
  EXPECT_EQ(contest()->finalTree(), 5);
  EXPECT_EQ(stage.audio().musicPath(), "CompeteGame/audio/s22bgtree.mp3");
  EXPECT_EQ(timesPlayed(kCurtainSound), 1);

  const std::vector<engine::Sprite*> curtain = spritesShowing(kCurtain);
  ASSERT_EQ(curtain.size(), 2u);
  // The opening curtain has no tag, so it has to be found by picture. The one between rounds
  // carries tags 3 and 4.
  EXPECT_EQ(curtain[0]->getTag(), engine::Node::kNoTag);
  EXPECT_FALSE(curtain[0]->isFlipX());
  EXPECT_TRUE(curtain[1]->isFlipX());  // sideways after the build, upside down between rounds
  EXPECT_FALSE(curtain[1]->isFlipY());
  EXPECT_EQ(curtain[0]->getScale(), 2.0f);
  EXPECT_EQ(curtain[0]->getZOrder(), 1001);

  for (int side : {1, 2}) {
    SCOPED_TRACE(side);
    ASSERT_NE(contest()->tree(side), nullptr);
    EXPECT_EQ(pictureOf(contest()->tree(side)), treePicture(1));
    EXPECT_EQ(contest()->tree(side)->getPosition(), expectedTree(side, 0).position);
    ASSERT_NE(node(kPromptTag[side - 1]), nullptr);
    EXPECT_EQ(node(kPromptTag[side - 1])->getPosition(), kCloud[side - 1]);
    EXPECT_EQ(node(kPromptTag[side - 1])->getOpacity(), 0);
  }
  EXPECT_FALSE(menuOn(kBigSmallButton)) << "off until the first clouds have opened";
  EXPECT_TRUE(menuOn(kFatThinButton));

  stage.advance(1.1);
  EXPECT_TRUE(spritesShowing(kCurtain).empty());
  EXPECT_EQ(timesPlayed(kIntro), 1);
  EXPECT_TRUE(menuOn(kBigSmallButton));
}

TEST_F(TallShortTest, SwitchButtonsBobByTheirOwnDrawsInBuildOrder) {
  stage.scriptRandom({0, 1, 3, 2, 4});
  open(&TallShortLayer::scene);
  // Together with the frame that ran in open() this makes exactly 1.0 s, the moment the offsets
  // below hold.
  stage.advance(1.0 - kFrame);  // the first frame ran in open()
  // Base place, smallest step and own draw: x is 59 + 3 + 1 = 63 for the first button. The four
  // different draws would show any mix-up between buttons or axes.
  EXPECT_NEAR(node(kBigSmallButton)->getPositionX(), 59 + 3 + 1, 0.01);
  EXPECT_NEAR(node(kBigSmallButton)->getPositionY(), 57 - 5 - 3, 0.01);
  EXPECT_NEAR(node(kFatThinButton)->getPositionX(), 161 + 3 + 2, 0.01);
  EXPECT_NEAR(node(kFatThinButton)->getPositionY(), 57 - 5 - 4, 0.01);
}

TEST_F(TallShortTest, APromptTouchRainsCountsAsATapAndDropsTheTimerBoard) {
  openTallShort();
  waitForOpening();
  clearAudio();
  // Drop i falls from (368 + x mod 162, 500 + y mod 100); x and y are drawn in turn.
  std::vector<uint32_t> draws;
  for (uint32_t i = 0; i < 10; ++i) {
    // The values run past the ranges to prove the remainder is taken. Drop 0 has 161 and 99, the
    // largest offsets, and falls from (529, 599); drop 1 has 178 and 110, which wrap to 16 and 10,
    // and falls from (384, 510).
    stage.scriptRandom({i * 17 + 161, i * 11 + 99});
    draws.push_back(i * 17 + 161);
    draws.push_back(i * 11 + 99);
  }
  stage.scriptRandom({1});  // lightning every 4 s
  stage.tap(kCloud[0]);

  // Rain alone: a first tap only sets the parity, so no growth sound is due yet.
  EXPECT_EQ(effects(), std::vector<std::string>{kRainSound});
  const std::vector<engine::Sprite*> rain = spritesShowing(kDrop);
  ASSERT_EQ(rain.size(), 10u);
  for (size_t i = 0; i < rain.size(); ++i) {
    EXPECT_EQ(rain[i]->getPosition(),
              engine::Vec2(368.0f + draws[2 * i] % 162, 500.0f + draws[2 * i + 1] % 100))
        << "drop " << i;
  }
  EXPECT_EQ(contest()->tapParity(1), 1);
  EXPECT_EQ(node(kPromptTag[0]), nullptr);
  EXPECT_NE(node(kPromptTag[1]), nullptr) << "the other side's prompt waits for its own touch";
  EXPECT_TRUE(contest()->isRoundStarted());
  EXPECT_TRUE(contest()->isScheduled(TallShortLayer::kLightningTimer));
  ASSERT_NE(node(kBoardTag), nullptr);
  EXPECT_EQ(node(kBoardTag)->getPosition(), engine::Vec2(625, 868));

  stage.advance(0.3 + kFrame);
  // The board drops 147 in 0.3 s. The countdown label appears at the place where it lands.
  EXPECT_EQ(node(kBoardTag)->getPosition(), engine::Vec2(625, 721));
  ASSERT_NE(contest()->countdownLabel(), nullptr);
  EXPECT_EQ(contest()->countdownLabel()->getString(), "15");
  EXPECT_EQ(contest()->countdownLabel()->getPosition(), engine::Vec2(625, 721));
  EXPECT_EQ(contest()->countdownLabel()->getFontName(), "Arial");
  EXPECT_EQ(contest()->countdownLabel()->getColor(), engine::Color3B(102, 51, 0));

  stage.advance(0.8);
  EXPECT_EQ(drops(), 0) << "each drop is gone after its 0.8 s fall";
  // From now on the cloud's menu takes the side's taps.
  tapCloud(1);
  // The prompt touch was tap one and this is tap two, which completes the first step.
  EXPECT_EQ(contest()->growth(1), 1);
  EXPECT_EQ(timesPlayed(kGrowSound), 1);
}

TEST_F(TallShortTest, TreesGrowEverySecondTapThroughTheirPicturesAndStopAtStepTwentyFive) {
  openTallShort(1);  // full-grown tree 4
  waitForOpening();
  touchPrompt(1);
  ASSERT_EQ(contest()->finalTree(), 4);
  // Holding a reference keeps a replaced tree alive, so its pointer can still be compared and its
  // parent read.
  engine::RefPtr<engine::Sprite> before(contest()->tree(1));
  // Starts at 1 because the prompt touch has already counted as the first tap.
  for (int taps = 1; taps <= 60; ++taps) {
    SCOPED_TRACE("after tap " + std::to_string(taps));
    if (taps > 1) tapCloud(1);
    const TreeLook look = expectedTree(1, taps);
    EXPECT_EQ(contest()->growth(1), look.growth);
    engine::Sprite* tree = contest()->tree(1);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->getParent(), layer()) << "the field follows the planted tree";
    // A picture of 0 stands for the tree this round drew: draw 1 gives 3 + 1 = 4.
    EXPECT_EQ(pictureOf(tree), treePicture(look.picture ? look.picture : 4));
    EXPECT_EQ(tree->getPosition(), look.position);
    // Taps 24 and 25 both show step 12, and the tree is a new object after each of them, even
    // though the second completes no step.
    if (look.growth == 12) {
      EXPECT_NE(before, tree) << "replaced on every tap at step 12";
      EXPECT_EQ(before->getParent(), nullptr) << "the old tree is gone";
    }
    before = engine::RefPtr<engine::Sprite>(tree);
  }
  // One tree a side stands on the stage whatever was replaced.
  int trees = 0;
  for (int picture = 1; picture <= 5; ++picture) {
    trees += static_cast<int>(spritesShowing(treePicture(picture)).size());
  }
  // The left full-grown tree and the right one, which was never tapped and still shows picture 1.
  EXPECT_EQ(trees, 2);
  EXPECT_EQ(contest()->tree(2)->getPosition(), engine::Vec2(845, 99));
}

TEST_F(TallShortTest, TheCountdownReachesZeroFifteenSecondsAfterItsLabelAndStopsTheInput) {
  openTallShort();
  waitForOpening();
  touchPrompt(1);
  touchPrompt(2);
  // Needs a time above 0: the label must not exist right after the touch, only once the board has
  // landed.
  ASSERT_GT(advanceUntil([this] { return contest()->countdownLabel() != nullptr; }), 0);
  clearAudio();
  std::vector<std::string> shown;
  // The condition also serves as a probe. It runs before each frame and notes a text only when it
  // changes, so a skipped or repeated number would show in the list.
  const double zeroAfter = advanceUntil([this, &shown] {
    const std::string text = contest()->countdownLabel()->getString();
    if (shown.empty() || shown.back() != text) shown.push_back(text);
    return text == "0";
  });
  // Half a frame of tolerance accepts just the one frame at 15 s.
  EXPECT_NEAR(zeroAfter, 15.0, kFrame / 2);
  std::vector<std::string> counted;
  for (int v = 15; v >= 0; --v) counted.push_back(std::to_string(v));
  EXPECT_EQ(shown, counted);
  EXPECT_EQ(timesPlayed(kTimeout), 1);
  EXPECT_FALSE(contest()->isScheduled(TallShortLayer::kChangeTimeTimer));
  EXPECT_FALSE(contest()->isScheduled(TallShortLayer::kLightningTimer));
  // This is what lets a prompt still be touched after the countdown has ended.
  EXPECT_TRUE(layerHearsTouches()) << "the layer's own touch stays on";
  const int growth = contest()->growth(1);
  // Four taps would add two steps if the clouds still listened.
  tapCloud(1, 4);
  EXPECT_EQ(contest()->growth(1), growth) << "the clouds are deaf after the tick that shows 0";
}

TEST_F(TallShortTest, ATickReadsTheCountBackFromItsLabel) {
  openTallShort();
  waitForOpening();
  touchPrompt(1);
  ASSERT_GT(advanceUntil([this] { return contest()->countdownLabel() != nullptr; }), 0);
  // The label's text is the countdown's state: after writing 3 the next tick shows 2, whatever was
  // counted before.
  contest()->countdownLabel()->setString("3");
  clearAudio();
  stage.advance(1.0);
  EXPECT_EQ(contest()->countdownLabel()->getString(), "2");
  stage.advance(1.0);
  EXPECT_EQ(contest()->countdownLabel()->getString(), "1");
  EXPECT_EQ(timesPlayed(kTimeout), 1);
}

struct ResultCase {
  const char* name;
  int leftTaps, rightTaps;
  int winner;  // 0 for a tie
};

// The case name becomes part of the test's name, so it may hold only letters, digits and
// underscores.
void PrintTo(const ResultCase& c, std::ostream* out) {
  *out << c.name;
}

class TallShortResult : public TallShortTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(TallShortResult, WordsSlideInWithTheirVoicesThenTheCloudsClose) {
  const ResultCase& c = GetParam();
  openTallShort();
  waitForOpening();
  playRound(c.leftTaps, c.rightTaps);
  ASSERT_GE(advanceUntilCountdownShows("0"), 0);
  clearAudio();
  // Long enough for the clouds at 2.5 s, the last event of a won round.
  const std::vector<TimedSound> sounds = record(3.0);

  // Without a winner there are no words to wait for, so the clouds close half a second earlier, at
  // 2.0 s.
  if (c.winner == 0) {
    EXPECT_EQ(node(kLeftWordTag), nullptr);
    EXPECT_EQ(node(kRightWordTag), nullptr);
    EXPECT_EQ(firstAt(sounds, kTall), -1);
    EXPECT_EQ(firstAt(sounds, kShort), -1);
    EXPECT_NEAR(firstAt(sounds, kCurtainSound), 2.0, kToTheFrame);
    return;
  }
  const bool leftWins = c.winner == 1;
  // The word tags belong to sides, not to meanings: the tall word takes the winner's side.
  const int tallTag = leftWins ? kLeftWordTag : kRightWordTag;
  const int shortTag = leftWins ? kRightWordTag : kLeftWordTag;
  ASSERT_NE(node(tallTag), nullptr);
  ASSERT_NE(node(shortTag), nullptr);
  EXPECT_EQ(pictureOf(node(tallTag)),
            kImages + (leftWins ? "s22tallleft-ipad.png" : "s22tallright-ipad.png"));
  EXPECT_EQ(pictureOf(node(shortTag)),
            kImages + (leftWins ? "s22shortright-ipad.png" : "s22shortleft-ipad.png"));
  EXPECT_EQ(node(kLeftWordTag)->getPosition(), engine::Vec2(76, 594));
  EXPECT_EQ(node(kRightWordTag)->getPosition(), engine::Vec2(1204, 594));

  // Counted from the tick that shows 0: the first word 1.0 s later with its sound, its voice on
  // arrival 0.2 s on, the second word 0.6 s after that, its voice 0.2 s on, the clouds at 2.5 s.
  std::vector<double> wordSounds;
  // Both words slide in with the same sound, so firstAt() would find only the first of them.
  for (const TimedSound& s : sounds) {
    if (s.path == kWordSound) wordSounds.push_back(s.at);
  }
  ASSERT_EQ(wordSounds.size(), 2u);
  EXPECT_NEAR(wordSounds[0], 1.0, kToTheFrame);
  EXPECT_NEAR(firstAt(sounds, kTall), 1.2, kToTheFrame);
  EXPECT_NEAR(wordSounds[1], 1.8, kToTheFrame);
  EXPECT_NEAR(firstAt(sounds, kShort), 2.0, kToTheFrame);
  EXPECT_NEAR(firstAt(sounds, kCurtainSound), 2.5, kToTheFrame);
}

// The height of the tree decides, not its step count. Taps 25 and 27 give steps 12 and 13, both at
// 227, and tie. Taps 30 and 28 give step 16 at 237 against step 14 at 227, so the left side wins.
INSTANTIATE_TEST_SUITE_P(
    Rounds, TallShortResult,
    ::testing::Values(ResultCase{"LeftTaller", 10, 3, 1}, ResultCase{"RightTaller", 1, 8, 2},
                      ResultCase{"TenApartWins", 3, 1, 1},                // steps 1 and 0
                      ResultCase{"SameStepTies", 5, 4, 0},                // step 2 each
                      ResultCase{"StepTwelveAndThirteenTie", 25, 27, 0},  // both picture 2 at 227
                      ResultCase{"FullGrownBeatsTheBiggerTree", 30, 28, 1}),
    ::testing::PrintToStringParamName());

TEST_F(TallShortTest, ALightningFlashStallsItsSideAndOneBoltAtATimeIsShared) {
  openTallShort();
  waitForOpening();
  touchPrompt(1, 0);  // lightning every 3 s
  touchPrompt(2);
  // The timer draws a side each time it fires, so the value must be queued before the advance that
  // reaches it. In these tests 0, 3 and 7 arm the left side and 10 the right.
  stage.scriptRandom({0});  // at 3 s: the left side is armed
  stage.advance(3.0);
  ASSERT_TRUE(contest()->boltArmed(1));
  stage.scriptRandom({10});  // at 6 s: the right side too
  stage.advance(3.0);
  ASSERT_TRUE(contest()->boltArmed(2));

  clearAudio();
  // Taken before the armed tap, which must change neither the step nor the parity.
  const int growth = contest()->growth(1), parity = contest()->tapParity(1);
  tapCloud(1);
  EXPECT_EQ(effects(), std::vector<std::string>{kBoltSound}) << "a flash, no rain";
  std::vector<engine::Sprite*> bolts = spritesShowing(kBolt);
  ASSERT_EQ(bolts.size(), 1u);
  EXPECT_EQ(bolts[0]->getPosition(), engine::Vec2(450, 500));
  EXPECT_EQ(bolts[0]->getOpacity(), 0) << "the left bolt starts hidden";
  EXPECT_EQ(contest()->growth(1), growth);
  EXPECT_EQ(contest()->tapParity(1), parity);
  EXPECT_TRUE(contest()->isBoltShowing());

  clearAudio();
  tapCloud(1);
  tapCloud(2);  // armed too, but the bolt is shared
  EXPECT_TRUE(effects().empty()) << "armed taps do nothing at all while a bolt shows";
  EXPECT_EQ(spritesShowing(kBolt).size(), 1u);

  stage.advance(0.8 + kFrame);
  EXPECT_TRUE(spritesShowing(kBolt).empty()) << "the bolt flashes twice in 0.8 s and goes";
  // That is about 7.5 s into the round. The timer fires next at 9 s, so no new arming can disturb
  // the checks below.
  stage.advance(0.7);  // 1.5 s after the flash
  EXPECT_FALSE(contest()->boltArmed(1));
  EXPECT_FALSE(contest()->isBoltShowing());

  clearAudio();
  // The right side is still armed from 6 s: the left flash used up the left arming alone, and the
  // tap refused meanwhile did not spend this one.
  tapCloud(2);
  bolts = spritesShowing(kBolt);
  ASSERT_EQ(bolts.size(), 1u);
  EXPECT_EQ(bolts[0]->getPosition(), engine::Vec2(834, 500));
  EXPECT_EQ(bolts[0]->getOpacity(), 255) << "the right bolt starts as made";
  clearAudio();
  tapCloud(1);
  EXPECT_EQ(timesPlayed(kRainSound), 1)
      << "an unarmed side rains while the other side's bolt shows";
  EXPECT_EQ(timesPlayed(kBoltSound), 0);
}

TEST_F(TallShortTest, ArmingAnArmedSideChangesNothing) {
  openTallShort();
  waitForOpening();
  touchPrompt(1, 0);
  stage.scriptRandom({3});
  stage.advance(3.0);
  // A second draw for the left side while it is still armed. It must neither pass to the right
  // side nor store up a second flash.
  stage.scriptRandom({7});
  stage.advance(3.0);
  EXPECT_TRUE(contest()->boltArmed(1));
  EXPECT_FALSE(contest()->boltArmed(2));
  tapCloud(1);
  EXPECT_EQ(spritesShowing(kBolt).size(), 1u);
  // Waits until the flash is over and the side is released, so that the next tap shows whether any
  // arming is left.
  stage.advance(1.5);
  clearAudio();
  tapCloud(1);
  EXPECT_EQ(timesPlayed(kRainSound), 1) << "one flash per arming";
  EXPECT_EQ(timesPlayed(kBoltSound), 0);
}

TEST_F(TallShortTest, AnUntouchedPromptStillCountsUntilTheCloudsClose) {
  openTallShort();
  waitForOpening();
  touchPrompt(1);  // the right side never touches
  ASSERT_GE(advanceUntilCountdownShows("0"), 0);
  // Halfway between the tick that shows 0 and the result, which comes 1.0 s after it.
  stage.advance(0.5);
  touchPrompt(2);
  EXPECT_EQ(contest()->tapParity(2), 1);
  // With the prompt touch these are taps 1 to 4. Taps 2 and 4 complete steps, against step 0 on
  // the left, which had a single tap.
  tapCloud(2, 3);  // the late cloud takes taps: steps 1 and 2 before showResult
  EXPECT_EQ(contest()->growth(2), 2);
  stage.advance(0.5 + kFrame);
  ASSERT_NE(node(kRightWordTag), nullptr) << "the late taps made the right tree the taller one";
  EXPECT_EQ(pictureOf(node(kRightWordTag)), kImages + "s22tallright-ipad.png");
}

TEST_F(TallShortTest, CloudsCloseReplantBehindThemAndOpenOnTheNextRound) {
  openTallShort();
  waitForOpening();
  playRound(9, 4);  // the left side ends on an odd tap
  ASSERT_GE(advanceUntilCountdownShows("0"), 0);
  // Nine taps against four give steps 4 and 2, so there is a winner and the clouds start 2.5 s
  // after the zero, not 2.0.
  stage.advance(2.5 + kFrame);  // cloudsIn

  EXPECT_FALSE(layerHearsTouches());
  engine::Node* left = node(kLeftCurtainTag);
  auto* right = dynamic_cast<engine::Sprite*>(node(kRightCurtainTag));
  ASSERT_NE(left, nullptr);
  ASSERT_NE(right, nullptr);
  // The right cloud is flipped upside down here, whereas the opening one is flipped sideways.
  EXPECT_TRUE(right->isFlipY());
  EXPECT_FALSE(right->isFlipX());
  EXPECT_TRUE(menuOn(kBigSmallButton));

  // Has to be queued before the clouds meet, because the reset behind them draws the next tree.
  stage.scriptRandom({2});  // the next round's full-grown tree: 5
  stage.advance(1.0);       // closed: menuTouchAbleF and resetGame
  EXPECT_EQ(left->getPosition(), engine::Vec2(386, 384));
  EXPECT_EQ(right->getPosition(), engine::Vec2(898, 384));
  EXPECT_FALSE(menuOn(kBigSmallButton)) << "off while the clouds are closed";
  EXPECT_EQ(node(kLeftWordTag), nullptr);
  EXPECT_EQ(node(kRightWordTag), nullptr);
  EXPECT_EQ(node(kBoardTag), nullptr);
  EXPECT_EQ(contest()->countdownLabel(), nullptr);
  EXPECT_EQ(findLabel(), nullptr);
  EXPECT_FALSE(contest()->isRoundStarted());
  EXPECT_EQ(contest()->finalTree(), 5);
  for (int side : {1, 2}) {
    EXPECT_EQ(pictureOf(contest()->tree(side)), treePicture(1));
    EXPECT_EQ(contest()->tree(side)->getPosition(), expectedTree(side, 0).position);
    EXPECT_EQ(contest()->growth(side), 0);
    ASSERT_NE(node(kPromptTag[side - 1]), nullptr);
  }
  EXPECT_EQ(contest()->tapParity(1), 1) << "tap parities are never cleared";

  stage.advance(2.0 + kFrame);  // cloudsOut, then open
  EXPECT_EQ(node(kLeftCurtainTag), nullptr);
  EXPECT_EQ(node(kRightCurtainTag), nullptr);
  EXPECT_TRUE(layerHearsTouches());
  EXPECT_TRUE(menuOn(kBigSmallButton));

  // The round counts as not started after the reset, so this queues the rain and interval draws
  // again.
  touchPrompt(1);
  // Nine taps left the parity at 1. The prompt touch makes it even and grows the tree at once,
  // where a side starting from even parity would need two taps.
  EXPECT_EQ(contest()->growth(1), 1) << "the odd tap left over completes a step";
  EXPECT_TRUE(contest()->isRoundStarted());
}

TEST_F(TallShortTest, ThreeRoundsInARow) {
  openTallShort();
  waitForOpening();
  // Even tap counts, so every round starts from even parities.
  const ResultCase rounds[] = {{"", 6, 2, 1}, {"", 2, 10, 2}, {"", 4, 4, 0}};
  const uint32_t finalDraws[] = {1, 2, 0};
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round + 1));
    ASSERT_EQ(contest()->tapParity(1), 0);
    ASSERT_EQ(contest()->tapParity(2), 0);
    playRound(rounds[round].leftTaps, rounds[round].rightTaps);
    ASSERT_GE(advanceUntilCountdownShows("0"), 0);
    stage.advance(1.0 + kFrame);
    const int winner = rounds[round].winner;
    // Words are there exactly when somebody won.
    EXPECT_EQ(node(kLeftWordTag) != nullptr || node(kRightWordTag) != nullptr, winner != 0);
    if (winner != 0) {
      EXPECT_EQ(pictureOf(node(winner == 1 ? kLeftWordTag : kRightWordTag)),
                kImages + (winner == 1 ? "s22tallleft-ipad.png" : "s22tallright-ipad.png"));
    }
    stage.scriptRandom({finalDraws[round]});
    // 1.0 s of the wait has already passed. A won round needs 1.5 s more until the clouds start, a
    // tie 1.0 s, and both then take 1.0 s to close.
    stage.advance(winner ? 1.5 + 1.0 : 1.0 + 1.0);  // closed and reset
    EXPECT_EQ(contest()->finalTree(), 3 + static_cast<int>(finalDraws[round]));
    stage.advance(2.0 + kFrame);  // open again
    ASSERT_TRUE(layerHearsTouches());
  }
}

TEST_F(TallShortTest, TheBigSmallButtonWaitsForTheFirstCloudsTheFatThinOneDoesNot) {
  openTallShort();
  stage.advance(0.5);
  // At 0.5 s the first clouds are still moving; they are gone by 1.1 s.
  stage.tap(59, 57);
  stage.frame();
  EXPECT_STREQ(layer()->typeName(), "TallShortLayer") << "off during the first curtain";
  stage.tap(161, 57);
  stage.frame();
  // By now another layer is on stage, so contest() with its unchecked cast must not be used; the
  // type name is compared instead.
  EXPECT_STREQ(layer()->typeName(), "FatThinLayer") << "always on";
}

}  // namespace
}  // namespace contest_test
