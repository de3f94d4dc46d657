// A flashcard screen on the stage harness, with the touches and look-ups its tests share.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Types.h"
#include "engine/scene/Node.h"
#include "tests/support/StageHarness.h"

namespace flashcard_test {

// What each page says, written out independently of the game's own table.
struct PageVoice {
  const char* english;
  const char* chinese;
};
extern const PageVoice kVoices[12];

constexpr char kFlySound[] = "FlashCard/audio/fcCardFlyMusic.mp3";
constexpr char kSwipeSound[] = "FlashCard/audio/fcChangeCardMusic.mp3";
constexpr char kButtonSound[] = "FlashCard/audio/fcBtnMusic.mp3";
constexpr char kLanguageSound[] = "FlashCard/audio/fcECbtnMusic.mp3";
constexpr char kClick[] = "PublicAudio/pubclick.mp3";
constexpr char kSheetTwo[] = "FlashCard/image/bigAndSmallImgTwo-ipad.plist";

constexpr int kPrevious = 11, kNext = 12, kLanguage = 21, kTopCard = 35;
constexpr int text(int page) {
  return 101 + page;
}
constexpr int picture(int page) {
  return 201 + page;
}

// Somewhere on the top card (it spans x 237..993 once landed) and off it.
constexpr float kCardY = 465;
constexpr engine::Vec2 kOffCard{150, 400};

class FlashcardTest : public ::testing::Test {
 protected:
  // Runs a new flashcard scene (in place of the running one, if any); with `settled`, waits until
  // page 0 is shown and answers touches.
  void open(bool settled = true);
  // Points the resource root at a copy of Resources/ whose deck is `fixtureDeck` (a file in
  // tests/fixtures/flashcard/), or which has no deck at all when it is empty.
  void useDeck(const std::string& fixtureDeck);

  engine::Node* node(int tag) const { return stage.find({tag}); }
  // The frame or image a sprite shows; "" when the node is absent or shows nothing.
  std::string frameOf(int tag) const;
  // The page whose picture or text is on the table, -1 when none is.
  int shownPage() const;
  // Paths of the effects played since the last clearAudio().
  std::vector<std::string> effects() const;
  void clearAudio() { stage.audio().clear(); }

  // Forward by the next button, waiting out each sound block; clears the audio record after.
  void goToPage(int page);
  void swipe(float fromX, float toX);
  void tapCard() { stage.tap(615, kCardY); }
  void tapNode(int tag);
  // Longer than any sound block.
  void settle() { stage.advance(0.6); }

  testing_support::StageHarness stage;
};

}  // namespace flashcard_test
