/*
 * Run-length packs 32-bit pixels row by row and writes them back out. of() returns an empty result
 * when the surface does not suit or packs badly; otherwise it records where each row's tokens
 * start, so unpackRows() can begin at any row without reading those before it. unpack() uses that
 * to fill a whole new surface.
 */
#include "engine/render/PackedPixels.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

// Shorter runs cost as much packed as they do as they are.
constexpr int kShortestRun = 3;

// Pixels A A B B B B C become 4 A A, 9 B, 2 C: the pair is too short for a run and waits in the
// literal, which is flushed when a run or the row's end arrives.
void packRow(const uint32_t* row, int width, std::vector<uint32_t>& words) {
  int literalFrom = 0;
  auto flushLiteral = [&](int to) {
    if (to <= literalFrom) return;
    words.push_back(static_cast<uint32_t>(to - literalFrom) << 1);
    words.insert(words.end(), row + literalFrom, row + to);
  };
  int x = 0;
  while (x < width) {
    int n = 1;
    while (x + n < width && row[x + n] == row[x]) ++n;
    if (n >= kShortestRun) {
      flushLiteral(x);
      words.push_back(static_cast<uint32_t>(n) << 1 | 1u);
      words.push_back(row[x]);
      literalFrom = x + n;
    }
    x += n;
  }
  flushLiteral(width);
}

}  // namespace

PackedPixels PackedPixels::of(const SDL_Surface* surface) {
  PackedPixels packed;
  if (!surface || !surface->pixels || surface->w <= 0 || surface->h <= 0) return packed;
  const SDL_PixelFormat* format = surface->format;
  if (format->BytesPerPixel != 4 || format->palette ||
      SDL_HasColorKey(const_cast<SDL_Surface*>(surface))) {
    return packed;
  }
  const size_t whole = static_cast<size_t>(surface->w) * surface->h;
  // Past this it saves too little to be worth a step at unpacking: the picture stays as it is.
  const size_t budget = whole - whole / 4;
  packed.rowStarts_.reserve(static_cast<size_t>(surface->h));
  for (int y = 0; y < surface->h; ++y) {
    packed.rowStarts_.push_back(static_cast<uint32_t>(packed.words_.size()));
    const auto* row = reinterpret_cast<const uint32_t*>(
        static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch);
    packRow(row, surface->w, packed.words_);
    // A 100 x 100 picture may take 7500 words, row starts not counted. Checking after each row
    // drops a badly packing picture early.
    if (packed.words_.size() > budget) return PackedPixels();
  }
  packed.words_.shrink_to_fit();
  packed.width_ = surface->w;
  packed.height_ = surface->h;
  packed.format_ = format->format;
  return packed;
}

// Rows outside the picture are skipped, and out begins with the first row inside it. Tokens carry
// no end mark: the inner loop relies on packRow() making each row's counts add up to exactly
// width_.
void PackedPixels::unpackRows(int first, int count, void* out, int pitch) const {
  const int last = std::min(first + count, height_);
  auto* target = static_cast<uint8_t*>(out);
  for (int y = std::max(first, 0); y < last; ++y, target += pitch) {
    auto* row = reinterpret_cast<uint32_t*>(target);
    const uint32_t* token = words_.data() + rowStarts_[static_cast<size_t>(y)];
    for (int x = 0; x < width_;) {
      const uint32_t header = *token++;
      const int n = static_cast<int>(header >> 1);
      if (header & 1u) {
        std::fill_n(row + x, n, *token++);
      } else {
        std::memcpy(row + x, token, static_cast<size_t>(n) * sizeof(uint32_t));
        token += n;
      }
      x += n;
    }
  }
}

SDL_Surface* PackedPixels::unpack() const {
  if (empty()) return nullptr;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, format_);
  if (!surface) return nullptr;
  // The new surface's own pitch is passed because SDL may pad its rows.
  unpackRows(0, height_, surface->pixels, surface->pitch);
  return surface;
}

}  // namespace engine
