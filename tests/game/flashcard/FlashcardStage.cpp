/*
 * Drives the flashcard screen for the tests: it puts the screen on the stage, feeds it touches,
 * and reads back what is shown and played. A test that needs another deck calls useDeck() before
 * open(), which then builds the screen against the replaced resource root. Page state is inferred
 * from node tags, and sounds come from the stage's audio log, which keeps growing until it is
 * cleared.
 */
#include "tests/game/flashcard/FlashcardStage.h"

#include <filesystem>

#include "Classes/flashcard/BigAndSmallFlashcardLayer.h"
#include "engine/data/Files.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace fs = std::filesystem;

namespace flashcard_test {

// Indexed by page, with English first and Chinese second. Pages run in groups of four, two words
// and then their two sentences, so a word's sentence is at its index plus 2.
const PageVoice kVoices[12] = {
    {"PublicAudio/pubbig.wav", "FlashCard/audio/bigC.mp3"},
    {"PublicAudio/pubsmall.wav", "FlashCard/audio/smallC.mp3"},
    {"PublicAudio/pubimbig.wav", "FlashCard/audio/imbigC.mp3"},
    {"PublicAudio/pubimsmall.wav", "FlashCard/audio/imsmallC.mp3"},
    {"PublicAudio/pubtall.wav", "FlashCard/audio/tallC.mp3"},
    {"PublicAudio/pubshort.wav", "FlashCard/audio/shortC.mp3"},
    {"PublicAudio/pubimtall.wav", "FlashCard/audio/imtallC.mp3"},
    {"PublicAudio/pubimshort.wav", "FlashCard/audio/imshortC.mp3"},
    {"PublicAudio/pubfat.wav", "FlashCard/audio/fatC.mp3"},
    {"PublicAudio/pubthin.wav", "FlashCard/audio/thinC.mp3"},
    {"PublicAudio/pubimfat.wav", "FlashCard/audio/imfatC.mp3"},
    {"PublicAudio/pubimthin.wav", "FlashCard/audio/imthinC.mp3"},
};

void FlashcardTest::open(bool settled) {
  if (stage.scene()) {
    // Through an empty scene: the screen being left unloads, on exit, the sheets that a new
    // flashcard screen built before then would share with it.
    engine::Director::instance().replaceScene(engine::Scene::create());
    stage.frame();
    engine::Director::instance().replaceScene(BigAndSmallFlashcardLayer::scene());
    stage.frame();
  } else {
    stage.run(BigAndSmallFlashcardLayer::scene());
  }
  // Cards fly in for 0.5 s, the first page follows 0.2 s later and blocks touches for 0.2 s.
  if (settled) stage.advance(1.0);
}

// Builds a resource tree of links to the real one in which only the deck file differs. An empty
// name leaves the deck out altogether.
void FlashcardTest::useDeck(const std::string& fixtureDeck) {
  const fs::path real = fs::path(OPPOSITES_SOURCE_DIR) / "Resources";
  // Gives each call a fresh directory, as creating links that already exist would fail when one
  // test changes decks twice.
  static int copies = 0;
  const fs::path root = fs::path(stage.writablePath()) / ("resources" + std::to_string(++copies));
  const fs::path images = root / "FlashCard" / "image";
  fs::create_directories(images);
  for (const auto& entry : fs::directory_iterator(real)) {
    // FlashCard has to be a real directory here: through a link, the deck would be written into
    // the source tree.
    if (entry.path().filename() != "FlashCard") {
      fs::create_directory_symlink(entry.path(), root / entry.path().filename());
    }
  }
  fs::create_directory_symlink(real / "FlashCard" / "audio", root / "FlashCard" / "audio");
  for (const auto& entry : fs::directory_iterator(real / "FlashCard" / "image")) {
    if (entry.path().filename() != "BigAndSmallFlashCard.plist") {
      fs::create_symlink(entry.path(), images / entry.path().filename());
    }
  }
  if (!fixtureDeck.empty()) {
    fs::copy_file(fs::path(OPPOSITES_SOURCE_DIR) / "tests/fixtures/flashcard" / fixtureDeck,
                  images / "BigAndSmallFlashCard.plist");
  }
  engine::Files::instance().setResourceRoot(root.string() + "/");
}

// An empty string means no node with that tag, or one that is not a sprite.
std::string FlashcardTest::frameOf(int tag) const {
  auto* sprite = dynamic_cast<engine::Sprite*>(node(tag));
  return sprite ? sprite->imageName() : "";
}

// A page counts as shown with either its text or its picture; -1 means neither exists for any
// page.
int FlashcardTest::shownPage() const {
  for (int page = 0; page < 12; ++page) {
    if (node(text(page)) || node(picture(page))) return page;
  }
  return -1;
}

std::vector<std::string> FlashcardTest::effects() const {
  std::vector<std::string> out;
  for (const auto& call : stage.audio().calls()) {
    if (call.op == "playEffect") out.push_back(call.path);
  }
  return out;
}

// Moves forward only, and the cap of 12 taps ends the loop if the page stops changing. A failed
// assertion leaves just this helper, not the calling test.
void FlashcardTest::goToPage(int page) {
  for (int i = 0; i < 12 && shownPage() < page; ++i) {
    tapNode(kNext);
    settle();
  }
  ASSERT_EQ(shownPage(), page);
  clearAudio();
}

void FlashcardTest::swipe(float fromX, float toX) {
  stage.press(fromX, kCardY);
  // Passes through the midpoint, for example 700 between 800 and 600, so the screen sees a drag
  // and not just two distant points.
  stage.move((fromX + toX) / 2, kCardY);
  stage.release(toX, kCardY);
}

void FlashcardTest::tapNode(int tag) {
  engine::Node* target = node(tag);
  ASSERT_NE(target, nullptr) << "no node with tag " << tag;
  stage.tap(stage.centreOf(target));
}

}  // namespace flashcard_test
