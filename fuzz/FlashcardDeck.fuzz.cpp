// The flashcard deck file, read by the deck's own reader from a file holding the input, with
// every key the flashcard screen reads from each of its twelve pages.
#include "Classes/flashcard/FlashcardDeck.h"

#include "engine/core/Ref.h"
#include "fuzz/FuzzSupport.h"

namespace {

constexpr int kPages = 12;
constexpr const char* kWordTexts[] = {"wordImg", "wordE", "wordC"};
constexpr const char* kSentenceTexts[] = {"sentenceImg", "sentenceE", "sentenceC"};
constexpr const char* kNumbers[] = {"img_x", "img_y", "word_x", "word_y"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::silenceLog();
  static fuzz_support::MemoryFile file;
  FlashcardDeck* deck = FlashcardDeck::createFromFile(file.hold(data, size), kPages);
  for (int page = 0; page < kPages; ++page) {
    const engine::Value& card = deck->cards()[static_cast<size_t>(page)];
    const bool word = page % 4 < 2;
    for (const char* key : word ? kWordTexts : kSentenceTexts) {
      if (auto text = cardText(card, key, page)) (void)(*text + "1.png");
    }
    for (const char* key : kNumbers) {
      if (auto number = cardInteger(card, key, page)) (void)(static_cast<float>(*number) + 130);
    }
  }
  engine::AutoreleasePool::instance().drain();
  return 0;
}
