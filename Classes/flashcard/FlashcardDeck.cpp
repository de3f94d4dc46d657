/*
 * Parses a deck property list into a counted object and reads single fields out of its entries.
 * Problems are logged and passed on as absence: a bad file gives a deck without cards, a missing
 * key gives nullopt, and the caller decides what to leave out.
 */
#include "Classes/flashcard/FlashcardDeck.h"

#include "engine/core/Log.h"
#include "engine/data/Files.h"
#include "engine/data/Plist.h"

FlashcardDeck* FlashcardDeck::createFromFile(const std::string& resourcePath,
                                             size_t expectedCards) {
  auto* deck = new FlashcardDeck();
  deck->autorelease();
  if (std::optional<engine::Value> root =
          engine::readPlistFile(engine::Files::instance().fullPath(resourcePath))) {
    // When the read fails root_ keeps its default value, so the checks below also cover that case
    // and log it.
    deck->root_ = std::move(*root);
  }
  const engine::Value& cards = deck->cards();
  if (!cards.isArray()) {
    engine::log("flashcard deck \"%s\" has no \"info\" array", resourcePath.c_str());
  } else if (cards.size() < expectedCards) {
    engine::log("flashcard deck \"%s\" holds %zu cards, %zu expected", resourcePath.c_str(),
                cards.size(), expectedCards);
  }
  return deck;
}

std::optional<std::string> cardText(const engine::Value& card, const char* key, int page) {
  if (!card.has(key)) {
    engine::log("flashcard deck: card %d has no \"%s\"", page, key);
    return std::nullopt;
  }
  return card[key].asString();
}

std::optional<int> cardInteger(const engine::Value& card, const char* key, int page) {
  if (!card.has(key)) {
    engine::log("flashcard deck: card %d has no \"%s\"", page, key);
    return std::nullopt;
  }
  return static_cast<int>(card[key].asInt());
}
