// Which parts of an image are wholly opaque, so the renderer can draw them without blending and
// skip what they hide, and which are wholly clear, so a copy can pass over them. Built once per
// image (on a decoding thread when there is one), read on the main thread; it keeps no pixels,
// but for the alphas of a one-colour image once a copy has asked for them.
#pragma once

#include <cstdint>
#include <vector>

struct SDL_Surface;

namespace engine {

class OpacityMap {
 public:
  OpacityMap() = default;  // nothing known to be opaque
  // Reads the surface's alpha; a surface without alpha (and without a colour key) is opaque.
  static OpacityMap of(SDL_Surface* surface);

  bool wholeImage() const { return whole_; }
  // Some part of it (a tile or more) is opaque: covers() can say yes somewhere.
  bool hasOpaqueParts() const { return anyTile_; }
  // Every pixel is black, whatever its alpha (a dimming veil): blended over black it changes
  // nothing.
  bool allBlack() const { return allBlack_; }
  // Every pixel of the rectangle (image pixels, origin top-left) is opaque. Conservative: answers
  // false when unsure, so a rectangle reaching outside the image, or into a tile that has a
  // translucent pixel anywhere, is not opaque.
  bool covers(int x, int y, int w, int h) const;

  // Tiles of kTile x kTile image pixels (those of the last column and row cut at the image's
  // edge), row after row: 1 where every pixel of the tile has alpha 0. Empty when no tile is
  // known clear (no alpha channel, a colour key, or simply none).
  static constexpr int kTileShift = 4;
  static constexpr int kTile = 1 << kTileShift;
  const uint8_t* clearTiles() const { return anyClear_ ? clearTiles_.data() : nullptr; }
  int tilesAcross() const { return tilesAcross_; }
  int tilesDown() const { return tilesDown_; }
  // Every pixel that is not clear has one colour (a white glow, a black veil): its alpha bytes
  // say all its pixels do, a quarter of their size to read. Not for a wholly opaque image.
  bool oneColour() const { return oneColour_; }
  struct OneColour {
    const uint8_t* alphas = nullptr;  // width x height bytes, row after row; null: not one colour
    uint32_t colour = 0;              // the pixels' lower 24 bits
  };
  // For a one-colour image, its alphas and colour, taken from its 32-bit pixels (alpha in the top
  // byte, as in every 32-bit layout with alpha) and kept with the map: none at the first ask (the
  // image's first frame), made at the second.
  OneColour oneColourOf(const void* pixels, int pitch) const;
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  int width_ = 0, height_ = 0;
  int tilesAcross_ = 0, tilesDown_ = 0;
  bool whole_ = false;
  bool anyTile_ = false;  // some tile is wholly opaque
  bool allBlack_ = false;
  bool anyClear_ = false;  // some tile is wholly clear
  bool oneColour_ = false;
  std::vector<uint8_t> opaqueTiles_;  // 1 where every pixel of the tile is opaque
  std::vector<uint8_t> clearTiles_;   // 1 where every pixel of the tile is clear
  bool makeAlphas(const void* pixels, int pitch) const;
  // Made by oneColourOf() (on the thread that draws).
  mutable int asks_ = 0;
  mutable bool alphasMade_ = false;
  mutable std::vector<uint8_t> alphas_;
  mutable uint32_t colour_ = 0;
};

}  // namespace engine
