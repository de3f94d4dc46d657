// The flashcard screen's fixed data: the voice of every page and the sounds kept in memory while
// the screen is up.
#pragma once

#include <cstddef>

namespace flashcard {

constexpr int kPageCount = 12;

struct PageSounds {
  const char* english;
  const char* chinese;
};

struct PreloadedSound {
  const char* path;
};

// Index = page.
extern const PageSounds kPageSounds[kPageCount];

constexpr size_t kPreloadedSoundCount = 27;
// Preloaded in this order on build, unloaded in the same order on exit.
extern const PreloadedSound kPreloadedSounds[kPreloadedSoundCount];

// Page 2 and 3 of every four are sentences, the others words.
constexpr bool isSentencePage(int page) {
  return page % 4 >= 2;
}

}  // namespace flashcard
