// Which parts of an image are wholly opaque, so the renderer can draw them without blending and
// skip what they hide. Built once per image (on a decoding thread when there is one), read on the
// main thread; it keeps no pixels.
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

 private:
  static constexpr int kTile = 16;
  int width_ = 0, height_ = 0;
  int tilesAcross_ = 0, tilesDown_ = 0;
  bool whole_ = false;
  bool anyTile_ = false;  // some tile is wholly opaque
  bool allBlack_ = false;
  std::vector<uint8_t> opaqueTiles_;  // 1 where every pixel of the tile is opaque
};

}  // namespace engine
