// A decoded picture's pixels, run-length packed, for pictures decoded ahead that nothing draws
// yet. The game's art is flat colour and mostly clear: its large sheets pack to a tenth or a fifth
// of their size, so a screen can hold what it may show next without holding it whole. Unpacking
// is a fill or a copy per run, about the speed of copying the pixels, which making a renderer's
// copy does anyway. Immutable once made; any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct SDL_Surface;

namespace engine {

class PackedPixels {
 public:
  PackedPixels() = default;
  // The surface's pixels packed, when it is 32 bits a pixel without a palette or colour key and
  // packing saves at least a quarter; otherwise empty (keep the surface).
  static PackedPixels of(const SDL_Surface* surface);

  bool empty() const { return width_ == 0; }
  int width() const { return width_; }
  int height() const { return height_; }
  uint32_t format() const { return format_; }
  // What the packed pixels take.
  size_t bytes() const { return words_.size() * sizeof(uint32_t); }

  // Writes rows first .. first + count - 1 to `out`, row after row `pitch` bytes apart.
  void unpackRows(int first, int count, void* out, int pitch) const;
  // A new surface of the picture's layout holding its pixels; null when it cannot be made.
  SDL_Surface* unpack() const;

 private:
  // Each row is a sequence of tokens: a header (count << 1 | 1) and the pixel repeated count
  // times, or a header (count << 1) and count pixels as they are.
  std::vector<uint32_t> words_;
  std::vector<uint32_t> rowStarts_;  // where each row's tokens begin in words_
  int width_ = 0, height_ = 0;
  uint32_t format_ = 0;
};

}  // namespace engine
