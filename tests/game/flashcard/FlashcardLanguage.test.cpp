// The language button, and one trip through the whole deck in both languages.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "tests/game/flashcard/FlashcardStage.h"

namespace flashcard_test {
namespace {

using Sounds = std::vector<std::string>;

// Follows the chosen language across a page change: Chinese picked on page 2 must still hold on
// page 3, and a second tap there returns to English.
TEST_F(FlashcardTest, SwitchingToChineseOnASentenceCardKeepsThePictureAndTheLanguage) {
  open();
  goToPage(2);
  // Kept to compare with the node found after the switch: only the text may be replaced, while the
  // picture node stays and goes on animating.
  engine::Node* animated = node(picture(2));

  tapNode(kLanguage);
  EXPECT_EQ(effects(), (Sounds{kLanguageSound, kVoices[2].chinese}));
  EXPECT_EQ(frameOf(text(2)), "fcimbigC.png");
  EXPECT_EQ(node(text(2))->getPosition(), engine::Vec2(615, 268));
  EXPECT_EQ(frameOf(kLanguage), "chineseBtn.png");
  EXPECT_EQ(node(kLanguage)->getPosition(), engine::Vec2(1213, 703));
  EXPECT_EQ(node(kLanguage)->getZOrder(), 1);
  // The same picture, still alternating its frames.
  ASSERT_EQ(node(picture(2)), animated);
  // Compared with itself 0.2 s later instead of with a fixed name, as the taps and settling before
  // this leave the animation at no particular frame.
  const std::string before = frameOf(picture(2));
  stage.advance(0.2);
  EXPECT_NE(frameOf(picture(2)), before);
  settle();

  clearAudio();
  tapNode(kNext);
  EXPECT_EQ(effects(), (Sounds{kButtonSound, kVoices[3].chinese}));
  EXPECT_EQ(frameOf(text(3)), "fcimsmallC.png");
  EXPECT_EQ(frameOf(kLanguage), "chineseBtn.png");
  settle();

  clearAudio();
  tapNode(kLanguage);
  EXPECT_EQ(effects(), (Sounds{kLanguageSound, kVoices[3].english}));
  EXPECT_EQ(frameOf(text(3)), "fcimsmallE.png");
  EXPECT_EQ(frameOf(kLanguage), "englishBtn.png");
}

TEST_F(FlashcardTest, AllTwelvePagesForwardBySwipesInEnglishAndBackByButtonsInChinese) {
  open();
  ASSERT_EQ(shownPage(), 0);
  // Only the last effect is compared because the fly-in sounds are still in the log ahead of the
  // first voice.
  EXPECT_EQ(effects().back(), kVoices[0].english);
  for (int page = 1; page < 12; ++page) {
    SCOPED_TRACE(page);
    clearAudio();
    // A drag to the left, from x 800 to 600, turns one page forward; its own sound comes before
    // the voice.
    swipe(800, 600);
    ASSERT_EQ(shownPage(), page);
    EXPECT_EQ(effects(), (Sounds{kSwipeSound, kVoices[page].english}));
    EXPECT_THAT(frameOf(text(page)), ::testing::EndsWith("E.png"));
    settle();
  }

  clearAudio();
  tapNode(kLanguage);
  EXPECT_EQ(effects(), (Sounds{kLanguageSound, kVoices[11].chinese}));
  settle();
  // Page 11 is already showing, so the first tap on the previous button must give page 10 and the
  // last one page 0.
  for (int page = 10; page >= 0; --page) {
    SCOPED_TRACE(page);
    clearAudio();
    tapNode(kPrevious);
    ASSERT_EQ(shownPage(), page);
    EXPECT_EQ(effects(), (Sounds{kButtonSound, kVoices[page].chinese}));
    EXPECT_THAT(frameOf(text(page)), ::testing::EndsWith("C.png"));
    settle();
  }
}

}  // namespace
}  // namespace flashcard_test
