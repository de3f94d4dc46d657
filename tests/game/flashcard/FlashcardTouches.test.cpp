// Swipes, taps and the page buttons, and when touches are ignored.
#include <string>
#include <vector>

#include "tests/game/flashcard/FlashcardStage.h"

namespace flashcard_test {
namespace {

using Sounds = std::vector<std::string>;

using FlashcardTouchTest = FlashcardTest;

TEST_F(FlashcardTouchTest, SwipesOnTheTopCardTurnPagesOnlyBeyondOneHundredUnits) {
  struct Case {
    const char* name;
    int startPage;
    float fromX, toX;
    int expectedPage;
  };
  const Case cases[] = {
      {"left turns forward", 1, 800, 650, 2},
      {"right turns back", 1, 400, 550, 0},
      {"left by exactly 100 replays", 1, 800, 700, 1},
      {"right by exactly 100 replays", 1, 400, 500, 1},
      {"left by 101 turns forward", 1, 800, 699, 2},
      {"right on page 0 replays", 0, 400, 900, 0},
      {"left on page 11 replays", 11, 900, 300, 11},
      {"a tap replays", 3, 615, 615, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open();
    goToPage(c.startPage);
    swipe(c.fromX, c.toX);
    EXPECT_EQ(shownPage(), c.expectedPage);
    if (c.expectedPage == c.startPage) {
      EXPECT_EQ(effects(), Sounds{kVoices[c.startPage].english});
    } else {
      EXPECT_EQ(effects(), (Sounds{kSwipeSound, kVoices[c.expectedPage].english}));
    }
  }
}

TEST_F(FlashcardTouchTest, PageButtonsTurnWithTheirOwnSound) {
  open();
  goToPage(1);
  tapNode(kNext);
  EXPECT_EQ(shownPage(), 2);
  EXPECT_EQ(effects(), (Sounds{kButtonSound, kVoices[2].english}));
  settle();
  clearAudio();
  tapNode(kPrevious);
  EXPECT_EQ(shownPage(), 1);
  EXPECT_EQ(effects(), (Sounds{kButtonSound, kVoices[1].english}));
}

TEST_F(FlashcardTouchTest, TouchesDuringTheSoundBlockAreIgnored) {
  struct Case {
    int page;
    double blocked;  // still blocked this long after the page showed
    double ready;    // answering from here on
  };
  // Word pages block for 0.2 s, sentence pages for 0.5 s.
  for (const Case& c : {Case{1, 0.15, 0.25}, Case{2, 0.45, 0.55}}) {
    SCOPED_TRACE(c.page);
    open();
    goToPage(c.page - 1);
    tapNode(kNext);
    ASSERT_EQ(shownPage(), c.page);
    clearAudio();

    stage.advance(c.blocked);
    tapNode(kNext);
    tapNode(kPrevious);
    tapCard();
    tapNode(kLanguage);
    swipe(800, 600);
    EXPECT_EQ(shownPage(), c.page);
    EXPECT_EQ(effects(), Sounds{});
    EXPECT_EQ(frameOf(kLanguage), "englishBtn.png");

    stage.advance(c.ready - c.blocked);
    tapCard();
    EXPECT_EQ(effects(), Sounds{kVoices[c.page].english});
  }
}

TEST_F(FlashcardTouchTest, TheFirstPageIgnoresTouchesUntilItsSoundBlockEnds) {
  open(false);
  stage.advance(0.75);  // page 0 shown at 0.7 s, blocked until 0.9 s
  ASSERT_EQ(shownPage(), 0);
  clearAudio();
  tapNode(kNext);
  EXPECT_EQ(shownPage(), 0);
  stage.advance(0.2);
  tapNode(kNext);
  EXPECT_EQ(shownPage(), 1);
}

TEST_F(FlashcardTouchTest, ATouchEndingOnTheCardIsJudgedByTheLastStartOnTheCard) {
  open();
  goToPage(1);
  // No touch has begun on the card yet: the start counts as x = 0.
  stage.press(kOffCard.x, kOffCard.y);
  stage.release(300, kCardY);
  EXPECT_EQ(shownPage(), 0);
  EXPECT_EQ(effects(), (Sounds{kSwipeSound, kVoices[0].english}));
  settle();

  goToPage(3);
  // A start on the card at x = 900, then a touch from off the card ending at 750.
  stage.press(900, kCardY);
  stage.cancel(900, kCardY);
  stage.press(kOffCard.x, kOffCard.y);
  stage.release(750, kCardY);
  EXPECT_EQ(shownPage(), 4);
}

TEST_F(FlashcardTouchTest, ATouchBegunBeforeTheTopCardExistsRecordsNoStart) {
  open(false);
  // Where the top card will lie, while only the first cards are in the air.
  stage.press(900, kCardY);
  stage.advance(1.0);
  ASSERT_EQ(shownPage(), 0);
  clearAudio();
  // Had x = 900 been taken as the start, this would turn forward.
  stage.release(700, kCardY);
  EXPECT_EQ(shownPage(), 0);
  EXPECT_EQ(effects(), Sounds{kVoices[0].english});
}

TEST_F(FlashcardTouchTest, TouchBeganIsLoggedInLayerSpace) {
  open();
  stage.tap(12, 34);
  EXPECT_TRUE(stage.logs().contains("TouchBegan location.12.000000,location.34.000000"));
}

}  // namespace
}  // namespace flashcard_test
