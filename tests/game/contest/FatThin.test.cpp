// The fat/thin contest: dishes and bites, the countdown that stops the feeding at 1, the fat and
// thin words, the doors and the sign, and the three sets of mice.
#include <cmath>
#include <string>
#include <vector>

#include "Classes/contest/FatThinLayer.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "tests/game/contest/ContestStage.h"

namespace contest_test {
namespace {

// Centres of dishes 1 to 6, at index dish - 1, used both as expected places and as tap points.
// Dishes 1 to 3 feed the left mouse and 4 to 6 the right.
constexpr engine::Vec2 kDish[] = {{161, 237}, {326, 244}, {498, 232},
                                  {764, 232}, {926, 225}, {1097, 232}};
constexpr int kLeftMouseTag = 11, kRightMouseTag = 12;
constexpr int kBoardTag = 13;
constexpr int kSignTag = 18;
// The words come in two pairs: 14 with 15 when the left mouse is fat, 16 with 17 when the right
// one is.
constexpr int kFatLeft = 14, kThinRight = 15, kThinLeft = 16, kFatRight = 17;

const std::string kDoor = "CompeteGame/image/s24door-ipad.png";
const std::string kEat = "CompeteGame/audio/s22eat.wav";
const std::string kDoorOpen = "CompeteGame/audio/s22dooropen.mp3";
const std::string kDoorClose = "CompeteGame/audio/s22taller.wav";
const std::string kIntro = "CompeteGame/audio/s22fatintro.mp3";
const std::string kFat = "ListenGame/mp3/pubfat.ogg";
const std::string kThin = "ListenGame/mp3/pubthin.ogg";

// Indexed by set - 1, then by side with the left first. These are the resting places; during a
// round the mice sit 32 lower.
const engine::Vec2 kMice[3][2] = {
    {{318, 476}, {924, 469}}, {{331, 476}, {887, 469}}, {{331, 476}, {908, 469}}};

std::string dishFrame(int dish) {
  return "s22dfeed" + std::to_string(dish) + ".png";
}

class FatThinTest : public ContestTest {
 protected:
  void openFatThin() {
    // The draws must be queued before open(), because the scene is built inside that call.
    stage.scriptRandom({0, 0, 0, 0});
    open(&FatThinLayer::scene);
  }
  // The cast is unchecked, so this may be used only while the fat/thin layer is the one on stage.
  FatThinLayer* contest() const { return static_cast<FatThinLayer*>(layer()); }
  void tapDish(int dish, int times = 1) {
    for (int i = 0; i < times; ++i) stage.tap(kDish[dish - 1]);
  }
  // The left door comes first in the result, and the tests rely on that order.
  std::vector<engine::Sprite*> doors() const { return spritesShowing(kDoor); }
  std::string labelText() const {
    engine::Label* label = contest()->countdownLabel();
    return label ? label->getString() : "";
  }
  // Feeds left and right (from dishes 1 and 6) and waits for the tick that shows 0.
  void playRound(int left, int right) {
    // At least one of the two counts must be above 0, since it is the first bite that starts the
    // countdown. A count of 0 simply taps nothing on that side.
    tapDish(1, left);
    tapDish(6, right);
    // Stops on the frame whose tick shows 0, and later timings count from there. A failed ASSERT
    // leaves only this helper; the calling test goes on.
    ASSERT_GE(advanceUntil([this] { return contest()->secondsShown() == 0; }), 0);
  }
};

TEST_F(FatThinTest, BuildsBehindClosedDoorsThatOpenAtOnceAndStartsTheMusicLater) {
  stage.scriptRandom({0, 0, 0, 0});
  // Runs the scene directly instead of through open(), which would clear the door sound that the
  // first frame has already played.
  stage.run(FatThinLayer::scene());
  EXPECT_EQ(contest()->currentSet(), 1);
  EXPECT_EQ(pictureOf(node(kLeftMouseTag)), "s22ch1.1.png");
  EXPECT_EQ(node(kLeftMouseTag)->getPosition(), kMice[0][0]);
  EXPECT_EQ(pictureOf(node(kRightMouseTag)), "s22ch1.2.png");
  EXPECT_EQ(node(kRightMouseTag)->getPosition(), kMice[0][1]);
  for (int dish = 1; dish <= 6; ++dish) {
    ASSERT_NE(node(dish), nullptr);
    EXPECT_EQ(pictureOf(node(dish)), dishFrame(dish));
    EXPECT_EQ(node(dish)->getPosition(), kDish[dish - 1]);
    EXPECT_EQ(node(dish)->getZOrder(), 4);
  }
  const std::vector<engine::Sprite*> pair = doors();
  ASSERT_EQ(pair.size(), 2u);
  EXPECT_TRUE(pair[0]->isFlipX());
  EXPECT_FALSE(pair[1]->isFlipX());
  EXPECT_EQ(pair[0]->getScaleX(), 2.5f);
  EXPECT_EQ(pair[0]->getScaleY(), 2.0f);
  EXPECT_EQ(pair[0]->getZOrder(), 100);
  ASSERT_NE(node(kBoardTag), nullptr);
  // The board waits at 820, raised, and drops to 720 when the first dish is touched.
  EXPECT_EQ(node(kBoardTag)->getPosition(), engine::Vec2(640, 820));
  ASSERT_NE(contest()->countdownLabel(), nullptr);
  EXPECT_EQ(contest()->countdownLabel()->getParent(), node(kBoardTag));
  EXPECT_EQ(contest()->countdownLabel()->getPosition(), engine::Vec2(64.5f, 50));
  EXPECT_EQ(labelText(), "15");
  EXPECT_EQ(timesPlayed(kDoorOpen), 1) << "the doors start to open on the first frame";
  EXPECT_FALSE(stage.audio().musicPlaying());

  stage.advance(1.5);
  // Each door has slid 1024 outwards: the left from 320 to -704, the right from 960 to 1984.
  EXPECT_EQ(pair[0]->getPosition(), engine::Vec2(-704, 384));
  EXPECT_EQ(pair[1]->getPosition(), engine::Vec2(1984, 384));
  // Drops the door sound from the record, so that the introduction is the one effect expected
  // below.
  clearAudio();
  stage.advance(0.3);
  EXPECT_EQ(stage.audio().musicPath(), "CompeteGame/audio/s22bgeat.mp3");
  EXPECT_EQ(effects(), std::vector<std::string>{kIntro});
}

TEST_F(FatThinTest, ADishThrowsABiteThatTheMouseEatsAndTheFirstStartsTheCountdown) {
  openFatThin();
  stage.advance(0.5);  // the doors are still opening
  clearAudio();
  // Queued before the tap, because the throw draws the bite's turn: 200 degrees, checked after
  // landing.
  stage.scriptRandom({200});
  tapDish(2);
  EXPECT_EQ(contest()->eaten(1), 1);
  EXPECT_FALSE(contest()->isWaitingFirstTouch());
  EXPECT_TRUE(contest()->isScheduled(FatThinLayer::kChangeTimeTimer));
  std::vector<engine::Sprite*> bites = spritesShowing(dishFrame(2));
  ASSERT_EQ(bites.size(), 2u) << "the dish stays and a bite flies";
  // The reference keeps the bite alive after it has left the layer, so its final state can still
  // be read. Index 1 is the bite because the dish was added earlier.
  engine::RefPtr<engine::Sprite> bite(bites[1]);
  EXPECT_EQ(bite->getPosition(), kDish[1]);
  EXPECT_TRUE(effects().empty());

  stage.advance(0.2);
  // Checks x alone, since the board is still on its way down; it lands 0.3 s after the touch.
  EXPECT_NEAR(node(kBoardTag)->getPositionX(), 640, 0.01);
  EXPECT_EQ(node(kLeftMouseTag)->getPosition(), kMice[0][0] - engine::Vec2(0, 32));
  EXPECT_EQ(node(kRightMouseTag)->getPosition(), kMice[0][1] - engine::Vec2(0, 32));
  stage.advance(0.1 + kFrame);
  EXPECT_EQ(node(kBoardTag)->getPosition(), engine::Vec2(640, 720));

  stage.advance(0.1);  // the bite lands and is eaten
  EXPECT_EQ(bite->getPosition(), engine::Vec2(330, 390));
  EXPECT_EQ(bite->getScale(), 0.5f);
  // Adding 360 before the remainder brings a turn stored as a negative angle into 0..360: -160
  // also reads as 200.
  EXPECT_NEAR(std::fmod(bite->getRotation() + 360, 360), 200, 0.01) << "turned by the draw";
  EXPECT_EQ(bite->getOpacity(), 0);
  EXPECT_EQ(bite->getParent(), nullptr) << "an eaten bite leaves the stage";
  EXPECT_EQ(effects(), std::vector<std::string>{kEat});
  // The chewing frames are read about 0.45, 0.65 and 0.75 s after the tap: first look, last look,
  // then back at rest.
  stage.advance(0.05);
  EXPECT_EQ(pictureOf(node(kLeftMouseTag)), "s22ch1.1eat1.png");
  stage.advance(0.2);
  EXPECT_EQ(pictureOf(node(kLeftMouseTag)), "s22ch1.1eat3.png");
  stage.advance(0.1);
  EXPECT_EQ(pictureOf(node(kLeftMouseTag)), "s22ch1.1.png");

  // Either side's dishes start nothing new; each tap throws a bite, and dishes never run out.
  tapDish(5, 12);
  EXPECT_EQ(contest()->eaten(2), 12);
  // Twelve bites in flight plus the dish itself.
  EXPECT_EQ(spritesShowing(dishFrame(5)).size(), 13u);
  stage.advance(0.45);
  EXPECT_EQ(pictureOf(node(kRightMouseTag)), "s22ch1.2eat1.png");
}

TEST_F(FatThinTest, TouchesAreNeverClaimedAndOneOverTwoDishesFeedsTwice) {
  openFatThin();
  engine::RefPtr<engine::Touch> touch(new engine::Touch(0, kDish[0]));
  // RefPtr holds a reference of its own, so the one from creation is given up here and the touch
  // goes away with the pointer.
  touch->release();
  // The handler answers false although it has fed the mouse: the result tells whether the touch is
  // claimed, not whether it hit a dish.
  EXPECT_FALSE(contest()->touchBegan(touch.get()));
  EXPECT_EQ(contest()->eaten(1), 1);
  EXPECT_EQ(logLinesWith("TouchBegan location.161.000000,location.237.000000"), 1u);

  // Dish 2 now also covers the tap point of dish 1. One tap then takes the left count from 1 to 3,
  // which shows that the search does not stop at the first dish hit.
  node(2)->setPosition(200, 237);  // laid over dish 1
  tapDish(1);
  EXPECT_EQ(contest()->eaten(1), 3);
}

TEST_F(FatThinTest, NothingCountsFromTheTickThatShowsOne) {
  openFatThin();
  stage.advance(1.5);
  tapDish(3);
  // Input ends one tick before the countdown does: it closes when the label shows 1, while the
  // timer runs on until 0.
  ASSERT_GE(advanceUntil([this] { return labelText() == "1"; }), 0);
  EXPECT_EQ(timesPlayed(kTimeout), 1);
  EXPECT_FALSE(contest()->isAcceptingTouches());
  clearAudio();
  tapDish(3, 3);
  tapDish(4);
  EXPECT_EQ(contest()->eaten(1), 1);
  EXPECT_EQ(contest()->eaten(2), 0);
  // The one sprite found is the dish itself.
  EXPECT_EQ(spritesShowing(dishFrame(3)).size(), 1u) << "no bite";
  EXPECT_TRUE(effects().empty());
  // The single line is from the tap that started the round.
  EXPECT_EQ(logLinesWith("TouchBegan"), 1u) << "not even logged";
  stage.advance(1.0);
  EXPECT_EQ(labelText(), "0");
  EXPECT_FALSE(contest()->isScheduled(FatThinLayer::kChangeTimeTimer));
}

// One round's taps on each side and the mouse expected to turn fat. With equal counts rightFat is
// false, as the right side must have eaten strictly more.
struct FeedCase {
  const char* name;
  int left, right;
  bool rightFat;
};

// PrintToStringParamName builds the test names from this output, so a case name must be unique and
// hold only letters, digits and underscores.
void PrintTo(const FeedCase& c, std::ostream* out) {
  *out << c.name;
}

class FatThinResult : public FatThinTest, public ::testing::WithParamInterface<FeedCase> {};

TEST_P(FatThinResult, TheMouseThatAteMoreTurnsFatAndTheWordsFollow) {
  const FeedCase& c = GetParam();
  openFatThin();
  stage.advance(1.5);
  playRound(c.left, c.right);
  // Clearing the logs here makes the count of result lines cover the result alone.
  stage.logs().clear();
  clearAudio();
  // 1.7 s just reaches past the thin word's voice at 1.6 s, the last event checked.
  const std::vector<TimedSound> sounds = record(1.7);

  EXPECT_EQ(logLinesWith("zuoNumber:" + std::to_string(c.left) +
                         " , youNumber:" + std::to_string(c.right)),
            1u);
  // In the frame names fat3 is the fat look and fat1 the thin one.
  EXPECT_EQ(pictureOf(node(kLeftMouseTag)), c.rightFat ? "s22ch1.1fat1.png" : "s22ch1.1fat3.png");
  EXPECT_EQ(pictureOf(node(kRightMouseTag)), c.rightFat ? "s22ch1.2fat3.png" : "s22ch1.2fat1.png");
  EXPECT_EQ(node(kLeftMouseTag)->getPosition(), kMice[0][0]) << "raised again";
  const int leftWord = c.rightFat ? kThinLeft : kFatLeft;
  const int rightWord = c.rightFat ? kFatRight : kThinRight;
  ASSERT_NE(node(leftWord), nullptr);
  ASSERT_NE(node(rightWord), nullptr);
  // The left side's other word must be absent, so that just one of its two words is up.
  EXPECT_EQ(node(c.rightFat ? kFatLeft : kThinLeft), nullptr);
  EXPECT_EQ(pictureOf(node(leftWord)), c.rightFat ? "s22thinleft.png" : "s22fatleft.png");
  EXPECT_EQ(pictureOf(node(rightWord)), c.rightFat ? "s22fatright.png" : "s22thinright.png");
  EXPECT_EQ(node(leftWord)->getPosition(), engine::Vec2(76, 465));
  EXPECT_EQ(node(rightWord)->getPosition(), engine::Vec2(1207, 465));
  // From the tick that shows 0: gameOver at 0.4 s; the fat word lands 0.4 s later, the thin
  // one waits 0.8 s and lands 0.4 s after that.
  EXPECT_NEAR(firstAt(sounds, kFat), 0.8, kToTheFrame);
  EXPECT_NEAR(firstAt(sounds, kThin), 1.6, kToTheFrame);
}

INSTANTIATE_TEST_SUITE_P(Rounds, FatThinResult,
                         ::testing::Values(FeedCase{"LeftAteMore", 7, 3, false},
                                           FeedCase{"RightAteMore", 2, 9, true},
                                           FeedCase{"EqualCountsMakeTheLeftFat", 5, 5, false},
                                           FeedCase{"OneSideOnly", 0, 1, true}),
                         ::testing::PrintToStringParamName());

TEST_F(FatThinTest, DoorsCloseTheSignDropsTheNextMiceSitDownAndTheDoorsOpen) {
  openFatThin();
  stage.advance(1.5);
  playRound(3, 1);
  clearAudio();
  // The extra frame steps past the 2.7 s mark. The marks below keep that one frame of lead.
  const std::vector<TimedSound> sounds = record(2.7 + kFrame);
  EXPECT_NEAR(firstAt(sounds, kDoorClose), 2.7, kToTheFrame);
  EXPECT_EQ(contest()->currentSet(), 2) << "the set moves on as the doors close";
  ASSERT_NE(node(kSignTag), nullptr);
  EXPECT_EQ(node(kSignTag)->getPosition(), engine::Vec2(589, 896));
  EXPECT_EQ(node(kSignTag)->getZOrder(), 100);

  stage.advance(1.5);  // t + 4.2: shut
  EXPECT_EQ(doors()[0]->getPosition(), engine::Vec2(320, 384));
  EXPECT_EQ(doors()[1]->getPosition(), engine::Vec2(960, 384));
  stage.advance(1.0);  // t + 5.2: the sign has landed
  EXPECT_EQ(node(kSignTag)->getPosition(), engine::Vec2(589, 296));
  // The set number has already moved to 2, but the mice keep their old look behind the shut doors
  // until chooseMouse runs.
  EXPECT_EQ(pictureOf(node(kLeftMouseTag)), "s22ch1.1fat3.png");
  stage.advance(1.0);  // t + 6.2: chooseMouse
  EXPECT_EQ(pictureOf(node(kLeftMouseTag)), "s22ch2.1.png");
  EXPECT_EQ(node(kLeftMouseTag)->getPosition(), kMice[1][0]);
  EXPECT_EQ(pictureOf(node(kRightMouseTag)), "s22ch2.2.png");
  EXPECT_EQ(node(kRightMouseTag)->getPosition(), kMice[1][1]);
  EXPECT_NE(node(kFatLeft), nullptr) << "the words stay until the doors open";

  // Cleared late, so that the opening sound is the only effect left to find below.
  clearAudio();
  stage.advance(0.3 + kFrame);  // t + 6.5: openDoor
  EXPECT_EQ(node(kSignTag), nullptr);
  EXPECT_EQ(node(kFatLeft), nullptr);
  EXPECT_EQ(node(kThinRight), nullptr);
  EXPECT_EQ(effects(), std::vector<std::string>{kDoorOpen});
  EXPECT_EQ(labelText(), "15");
  EXPECT_EQ(contest()->countdownLabel()->getParent(), node(kBoardTag));
  EXPECT_EQ(node(kBoardTag)->getPosition(), engine::Vec2(640, 820));
  EXPECT_EQ(contest()->eaten(1), 0);
  EXPECT_TRUE(contest()->isWaitingFirstTouch());

  tapDish(4);  // the doors are still opening: the touch counts and starts the round
  EXPECT_EQ(contest()->eaten(2), 1);
  EXPECT_TRUE(contest()->isScheduled(FatThinLayer::kChangeTimeTimer));
  stage.advance(1.5);
  EXPECT_EQ(doors()[0]->getPosition(), engine::Vec2(-704, 384));
}

// Plays all three sets and then checks that the turn comes back to the first. The right side gets
// more bites in each round, so the fat look is always looked for there.
TEST_F(FatThinTest, TheSetsOfMiceComeInTurn) {
  openFatThin();
  stage.advance(1.5);
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round + 1));
    const int set = round + 1;
    EXPECT_EQ(contest()->currentSet(), set);
    EXPECT_EQ(pictureOf(node(kLeftMouseTag)), "s22ch" + std::to_string(set) + ".1.png");
    playRound(1, 2);
    stage.advance(0.4 + kFrame);
    EXPECT_EQ(pictureOf(node(kRightMouseTag)), "s22ch" + std::to_string(set) + ".2fat3.png");
    // Together with the 0.4 s above this is 6.9 s after the tick that showed 0, past the 6.5 s at
    // which the doors open. The next round takes touches from that moment, even with the doors
    // still moving.
    stage.advance(6.5);
  }
  EXPECT_EQ(contest()->currentSet(), 1);
  EXPECT_EQ(pictureOf(node(kLeftMouseTag)), "s22ch1.1.png");
  EXPECT_EQ(node(kRightMouseTag)->getPosition(), kMice[0][1]);
}

}  // namespace
}  // namespace contest_test
