// Decks that are short, lack keys or are missing: the screen logs and shows what it can.
#include <string>
#include <vector>

#include "tests/game/flashcard/FlashcardStage.h"

namespace flashcard_test {
namespace {

using Sounds = std::vector<std::string>;

TEST_F(FlashcardTest, ADeckWithoutAllTwelveCardsStillPagesAndSpeaksEveryPage) {
  struct Case {
    const char* deck;  // fixture file; "" for no deck at all
    int cards;         // pages that have a card
    const char* buildLog;
  };
  const Case cases[] = {
      {"short_deck.plist", 3, "holds 3 cards, 12 expected"},
      {"", 0, "has no \"info\" array"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deck);
    useDeck(c.deck);
    open();
    EXPECT_TRUE(stage.logs().contains(c.buildLog));
    for (int page = 0; page < 12; ++page) {
      SCOPED_TRACE(page);
      EXPECT_EQ(node(picture(page)) != nullptr, page < c.cards);
      EXPECT_EQ(node(text(page)) != nullptr, page < c.cards);
      if (page >= c.cards) {
        EXPECT_TRUE(
            stage.logs().contains("flashcard deck has no card for page " + std::to_string(page)));
      }
      EXPECT_EQ(node(kPrevious) != nullptr, page != 0);
      EXPECT_EQ(node(kNext) != nullptr, page != 11);
      clearAudio();
      tapCard();
      EXPECT_EQ(effects(), Sounds{kVoices[page].english});
      settle();
      if (page < 11) {
        clearAudio();
        tapNode(kNext);
        EXPECT_EQ(effects(), (Sounds{kButtonSound, kVoices[page + 1].english}));
        settle();
      }
    }
    // Switching the language on a page without a card still speaks and changes the button.
    clearAudio();
    tapNode(kLanguage);
    EXPECT_EQ(effects(), (Sounds{kLanguageSound, kVoices[11].chinese}));
    EXPECT_EQ(frameOf(kLanguage), "chineseBtn.png");
  }
}

TEST_F(FlashcardTest, AnEntryMissingAKeyShowsTheRestOfItsPage) {
  useDeck("missing_keys_deck.plist");
  open();
  // Page 0 has no English text: the picture alone, until Chinese is chosen.
  EXPECT_TRUE(stage.logs().contains("card 0 has no \"wordE\""));
  EXPECT_EQ(frameOf(picture(0)), "fcbigImg.png");
  EXPECT_EQ(node(text(0)), nullptr);
  tapNode(kLanguage);
  EXPECT_EQ(frameOf(text(0)), "fcbigC.png");
  settle();
  tapNode(kLanguage);
  EXPECT_EQ(node(text(0)), nullptr);
  settle();

  struct Page {
    int page;
    const char* log;
    bool picture;
    const char* text;
  };
  const Page pages[] = {
      {1, "card 1 has no \"img_y\"", false, "fcsmallE.png"},
      {2, "card 2 has no \"sentenceImg\"", false, "fcimbigE.png"},
      {3, "flashcard deck has no card for page 3", false, ""},
  };
  for (const Page& p : pages) {
    SCOPED_TRACE(p.page);
    clearAudio();
    tapNode(kNext);
    EXPECT_EQ(effects(), (Sounds{kButtonSound, kVoices[p.page].english}));
    EXPECT_TRUE(stage.logs().contains(p.log));
    EXPECT_EQ(node(picture(p.page)) != nullptr, p.picture);
    EXPECT_EQ(frameOf(text(p.page)), p.text);
    settle();
  }
}

}  // namespace
}  // namespace flashcard_test
