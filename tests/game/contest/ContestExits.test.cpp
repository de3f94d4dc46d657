// Leaving a contest by each way from each state of the round, the loading screen's target 3, and
// what the contests let go of when they leave.
#include <string>
#include <vector>

#include "Classes/contest/BigSmallLayer.h"
#include "Classes/contest/FatThinLayer.h"
#include "Classes/contest/TallShortLayer.h"
#include "Classes/shell/LoadingLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "tests/game/contest/ContestStage.h"

namespace contest_test {
namespace {

// Leaves each of the three contests by four ways from four states of the round and checks where it
// leads, what the audio does and which sprite sheets are gone. A case is a contest, a way and a
// state: reach plays the round up to the state, leave takes the way out, and the test compares the
// result with the contest's entry in a table. The values of these enums index that table and the
// name lists, so their order must match. Three single tests at the end cover when the first switch
// button works and the route in through the loading screen.
enum class Contest { kTallShort, kBigSmall, kFatThin };
enum class Way { kBackButton, kFirstSwitch, kSecondSwitch, kBackKey };
enum class State { kOpening, kRunning, kAnnouncing, kCurtain };

// What the shared test needs to know about one contest. Times are in seconds and are chosen to
// fall inside a phase rather than on its edge, so that a frame more or less does not change the
// state reached.
struct ContestInfo {
  const char* type;
  engine::Scene* (*build)();
  engine::Vec2 backButton;
  const char* firstSwitchLeadsTo;   // the button at (59, 57)
  const char* secondSwitchLeadsTo;  // the button at (161, 57)
  double opening;                   // until the first curtain has gone
  double zeroToAnnouncing;          // from the tick that shows 0 into the announcement
  double zeroToCurtain;             // into the curtain's motion
  std::vector<const char*> sheets;  // released once the contest has left
};

// The table is built on the first call and lives until the program ends, so the references handed
// out stay valid. Its rows must stand in the order of the Contest enum.
const ContestInfo& info(Contest c) {
  static const ContestInfo kInfo[] = {
      {"TallShortLayer",
       &TallShortLayer::scene,
       {63, 707},
       "BigSmallLayer",
       "FatThinLayer",
       1.1,
       1.3,
       2.8,
       {}},
      {"BigSmallLayer",
       &BigSmallLayer::scene,
       {63, 707},
       "TallShortLayer",
       "FatThinLayer",
       3.1,
       1.3,
       3.5,
       {"CompeteGame/image/s22Bigch1ch2Pics-ipad.plist",
        "CompeteGame/image/s22Bigch3Pics-ipad.plist", "CompeteGame/image/s22BigPics-ipad.plist"}},
      {"FatThinLayer",
       &FatThinLayer::scene,
       {63, 720},
       "TallShortLayer",
       "BigSmallLayer",
       1.6,
       0.6,
       3.5,
       {"CompeteGame/image/s22ch1Pics-ipad.plist", "CompeteGame/image/s22ch2Pics-ipad.plist",
        "CompeteGame/image/s22ch3Pics-ipad.plist", "CompeteGame/image/s22fatPics-ipad.plist"}},
  };
  return kInfo[static_cast<int>(c)];
}

// One way out of one state, checked in a test of its own.
struct ExitCase {
  Contest contest;
  Way way;
  State state;
};

// Serves as the test's name and so must be unique and free of spaces and punctuation, for example
// TallShortBackButtonRunning.
std::string nameOf(const ExitCase& c) {
  static const char* contests[] = {"TallShort", "BigSmall", "FatThin"};
  static const char* ways[] = {"BackButton", "FirstSwitch", "SecondSwitch", "BackKey"};
  static const char* states[] = {"Opening", "Running", "Announcing", "Curtain"};
  return std::string(contests[static_cast<int>(c.contest)]) + ways[static_cast<int>(c.way)] +
         states[static_cast<int>(c.state)];
}

void PrintTo(const ExitCase& c, std::ostream* out) {
  *out << nameOf(c);
}

class ContestExit : public ContestTest, public ::testing::WithParamInterface<ExitCase> {
 protected:
  // The round's first touches, enough for the left side to win.
  void startRound(Contest c) {
    switch (c) {
      case Contest::kTallShort:
        for (int i = 0; i < 3; ++i) stage.tap(450, 676);
        break;
      case Contest::kBigSmall:
        // Three taps on the left child make 0.175 against 0.1, enough to win, yet below the 0.2 at
        // which a bee can pop the balloon and spoil the result.
        for (int i = 0; i < 3; ++i) stage.tap(stage.centreOf(node(5)));
        break;
      case Contest::kFatThin:
        stage.tap(161, 237);
        break;
    }
  }
  // States come in the order of play, and the later ones are reached through the earlier. Kopening
  // returns before any touch; the others wait for the first curtain, start the round and, past
  // kRunning, wait for the countdown's zero and then the contest's own offset.
  void reach(Contest c, State state) {
    if (state == State::kOpening) {
      stage.advance(0.3);
      return;
    }
    stage.advance(info(c).opening);
    startRound(c);
    stage.advance(2.0);
    if (state == State::kRunning) return;
    ASSERT_GE(advanceUntilCountdownShows("0"), 0);
    stage.advance(state == State::kAnnouncing ? info(c).zeroToAnnouncing : info(c).zeroToCurtain);
  }
  // The switch buttons sit at the same two places in the three contests, while the back button's
  // place comes from the table. The key must report that it was handled.
  void leave(const ExitCase& c) {
    switch (c.way) {
      case Way::kBackButton:
        stage.tap(info(c.contest).backButton);
        break;
      case Way::kFirstSwitch:
        stage.tap(59, 57);
        break;
      case Way::kSecondSwitch:
        stage.tap(161, 57);
        break;
      case Way::kBackKey:
        EXPECT_TRUE(stage.backKey());
        break;
    }
  }
};

TEST_P(ContestExit, LeavesAtOnceWithNothingOfTheRoundLeft) {
  const ExitCase& c = GetParam();
  const ContestInfo& from = info(c.contest);
  open(from.build);
  reach(c.contest, c.state);
  ASSERT_STREQ(layer()->typeName(), from.type);
  clearAudio();
  leave(c);
  // Taken before another frame runs, so the log holds what the way out did by itself and nothing
  // of the next screen.
  const std::vector<std::string> calls = stage.audioLog();

  if (c.way == Way::kBackKey) {
    // A click only: effects go on playing; the music stops as the contest leaves the stage.
    ASSERT_FALSE(calls.empty());
    // The whole log must be this one call, which shows that the key stops neither effects nor
    // music at the press.
    EXPECT_EQ(calls, std::vector<std::string>{std::string("playEffect ") + kClick});
    stage.frame();
    EXPECT_STREQ(stage.scene()->typeName(), "LoadingLayer");
    EXPECT_FALSE(stage.audio().musicPlaying());
    for (const std::string& call : stage.audioLog()) EXPECT_NE(call, "stopAllEffects");
    // The back key goes through the loading screen, which hands over to the menu after 0.6 s. The
    // buttons in the other branch reach their screen within a frame.
    stage.advance(0.6);
    ASSERT_NE(layer(), nullptr);
    EXPECT_STREQ(layer()->typeName(), "VXMainScene");
  } else {
    ASSERT_GE(calls.size(), 3u);
    // Order matters: the click comes after the stops, or it would be silenced with the other
    // effects. Calls after the first three are left open.
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 3),
              (std::vector<std::string>{"stopAllEffects", "stopMusic",
                                        std::string("playEffect ") + kClick}));
    stage.frame();
    const char* expected = c.way == Way::kBackButton    ? "VXMainScene"
                           : c.way == Way::kFirstSwitch ? from.firstSwitchLeadsTo
                                                        : from.secondSwitchLeadsTo;
    ASSERT_NE(layer(), nullptr);
    EXPECT_STREQ(layer()->typeName(), expected);
  }
  for (const char* sheet : from.sheets) {
    EXPECT_FALSE(engine::SpriteFrameCache::instance().isSheetLoaded(sheet)) << sheet;
  }
  // Nothing the old round had pending reaches the new screen.
  const std::string now = layer()->typeName();
  // The long wait is made in the menu alone, since another contest plays sounds from CompeteGame/
  // of its own. Twelve seconds outlast a full countdown of 10 s, so a timer left over from the
  // round would have had time to fire.
  if (now == "VXMainScene") {
    clearAudio();
    stage.advance(12.0);
    for (const std::string& played : effects()) {
      // Searching backwards from position 0 can match just at the start, so this asks whether the
      // path begins with the folder.
      EXPECT_EQ(played.rfind("CompeteGame/", 0), std::string::npos) << played;
    }
  }
  EXPECT_STREQ(layer()->typeName(), now.c_str());
}

// Three contests by four ways by four states make 48 cases; the two skipped below leave 46.
std::vector<ExitCase> allExits() {
  std::vector<ExitCase> cases;
  for (Contest contest : {Contest::kTallShort, Contest::kBigSmall, Contest::kFatThin}) {
    for (Way way : {Way::kBackButton, Way::kFirstSwitch, Way::kSecondSwitch, Way::kBackKey}) {
      for (State state : {State::kOpening, State::kRunning, State::kAnnouncing, State::kCurtain}) {
        // The tall/short and big/small buttons at (59, 57) are off during the first curtain.
        if (way == Way::kFirstSwitch && state == State::kOpening && contest != Contest::kFatThin) {
          continue;
        }
        cases.push_back({contest, way, state});
      }
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(AllWaysFromEveryState, ContestExit, ::testing::ValuesIn(allExits()),
                         [](const auto& param) { return nameOf(param.param); });

// The first tap comes at 2.0 s, while the 3 s curtain is still rising, and must do nothing. The
// second, at 3.1 s, switches.
TEST_F(ContestTest, TheFirstSwitchOfBigSmallWaitsForTheFirstBubbles) {
  open(&BigSmallLayer::scene);
  stage.advance(2.0);
  stage.tap(59, 57);
  stage.frame();
  EXPECT_STREQ(layer()->typeName(), "BigSmallLayer");
  stage.advance(1.1);
  stage.tap(59, 57);
  stage.frame();
  EXPECT_STREQ(layer()->typeName(), "TallShortLayer");
}

TEST_F(ContestTest, TheTallShortBigSmallButtonIsOffWhileTheCloudsAreClosed) {
  open(&TallShortLayer::scene);
  stage.advance(1.1);
  stage.tap(450, 676);
  ASSERT_GE(advanceUntilCountdownShows("0"), 0);
  // That is 3.5 s after the zero, inside the closed time; the 1.6 s further down lead to 5.1 s,
  // just after the clouds open.
  stage.advance(2.0 + 1.0 + 0.5);  // a tie: the clouds close at 3.0 s and open at 5.0 s
  stage.tap(59, 57);
  stage.frame();
  EXPECT_STREQ(layer()->typeName(), "TallShortLayer");
  stage.advance(1.6);
  stage.tap(59, 57);
  stage.frame();
  EXPECT_STREQ(layer()->typeName(), "BigSmallLayer");
}

// Enters the contest by the loading screen instead of building its scene directly, and expects it
// on stage once the 0.6 s are over.
TEST_F(ContestTest, PlayLeadsThroughTheLoadingScreenToTallShort) {
  stage.run(LoadingLayer::initWithTargetLayer(kTargetTallShortContest));
  stage.advance(0.6);
  ASSERT_NE(layer(), nullptr);
  EXPECT_STREQ(layer()->typeName(), "TallShortLayer");
}

}  // namespace
}  // namespace contest_test
