// The flashcard deck file held as a counted object, so that the screen can keep the parsed
// property list alive for as long as it shows pages from it.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/data/Value.h"

class FlashcardDeck : public engine::Ref {
 public:
  // Autoreleased. A missing or malformed file, or one without an "info" array, gives a deck
  // without cards; that and a deck shorter than `expectedCards` are logged here.
  static FlashcardDeck* createFromFile(const std::string& resourcePath, size_t expectedCards);

  const engine::Value& root() const { return root_; }
  // The root's "info" array (null when the file had none).
  const engine::Value& cards() const { return root_["info"]; }

 private:
  FlashcardDeck() = default;
  engine::Value root_;
};

// Readers of one deck entry; a missing key logs one line naming the page and the key.
std::optional<std::string> cardText(const engine::Value& card, const char* key, int page);
std::optional<int> cardInteger(const engine::Value& card, const char* key, int page);
