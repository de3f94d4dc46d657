/*
 * Scans an image once to learn which tiles are wholly opaque or wholly clear, then answers drawing
 * questions from that summary instead of the pixels. of() fills the tile tables and the
 * whole-image flags, and covers() consults them for a rectangle. oneColourOf() goes back to the
 * pixels its caller passes, through makeAlphas(), and caches the result in mutable members, so
 * calls to it on one map must not overlap.
 */
#include "engine/render/OpacityMap.h"

#include <SDL.h>

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

OpacityMap OpacityMap::of(SDL_Surface* surface) {
  OpacityMap map;
  if (!surface || surface->w <= 0 || surface->h <= 0) return map;
  map.width_ = surface->w;
  map.height_ = surface->h;
  // Rounded up so that a partial last tile counts: 40 pixels across give (40 + 15) / 16 = 3 tiles,
  // the last one 8 pixels wide.
  map.tilesAcross_ = (surface->w + kTile - 1) / kTile;
  map.tilesDown_ = (surface->h + kTile - 1) / kTile;
  // A colour key hides pixels whatever their alpha: treat such images as never opaque.
  if (SDL_HasColorKey(surface)) return map;
  // Without an alpha channel there is nothing to scan. The clear table stays empty and the colour
  // flags stay false, even if the image happens to be black.
  if (!surface->format->Amask) {
    map.whole_ = true;
    map.anyTile_ = true;
    map.opaqueTiles_.assign(static_cast<size_t>(map.tilesAcross_) * map.tilesDown_, 1);
    return map;
  }
  // Other layouts are read through a 32-bit copy; decoded images arrive in 32 bits already.
  SDL_Surface* argb = surface;
  if (surface->format->BytesPerPixel != 4 || !surface->format->Amask) {
    argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return OpacityMap();
  }
  const Uint32 amask = argb->format->Amask;
  const Uint32 colour = argb->format->Rmask | argb->format->Gmask | argb->format->Bmask;
  Uint32 anyColour = 0;
  // The colours of the pixels that are not clear, or-ed and and-ed: equal when they are one.
  Uint32 shownAny = 0, shownAll = colour;
  // Tiles start out as both opaque and clear, and pixels can only disprove either; a tile of mixed
  // alphas ends up 0 in both tables.
  map.opaqueTiles_.assign(static_cast<size_t>(map.tilesAcross_) * map.tilesDown_, 1);
  map.clearTiles_.assign(map.opaqueTiles_.size(), 1);
  bool whole = true;
  const bool locked = SDL_MUSTLOCK(argb) && SDL_LockSurface(argb) == 0;
  for (int y = 0; y < argb->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                      static_cast<size_t>(y) * argb->pitch);
    uint8_t* tiles = &map.opaqueTiles_[static_cast<size_t>(y / kTile) * map.tilesAcross_];
    uint8_t* clear = &map.clearTiles_[static_cast<size_t>(y / kTile) * map.tilesAcross_];
    for (int tx = 0; tx < map.tilesAcross_; ++tx) {
      const int x0 = tx * kTile, x1 = std::min(argb->w, x0 + kTile);
      Uint32 all = amask, any = 0;
      for (int x = x0; x < x1; ++x) {
        all &= row[x];
        any |= row[x];
        // All ones for a pixel with any alpha, else zero. A clear pixel thus ors in nothing and
        // ands with all ones, so its leftover colour has no say.
        const Uint32 shown = (row[x] & amask) ? ~0u : 0u;
        shownAny |= row[x] & colour & shown;
        shownAll &= (row[x] & colour) | ~shown;
      }
      anyColour |= any & colour;
      if ((all & amask) != amask) {
        tiles[tx] = 0;
        whole = false;
      }
      if (any & amask) clear[tx] = 0;
    }
  }
  if (locked) SDL_UnlockSurface(argb);
  if (argb != surface) SDL_FreeSurface(argb);
  map.whole_ = whole;
  map.allBlack_ = anyColour == 0;
  // Shown colours FF0000 and 00FF00 give an or of FFFF00 and an and of 0, hence not one colour. In
  // an entirely clear image the or stays 0 while the and keeps its starting value, so that does
  // not count either.
  map.oneColour_ = !whole && shownAny == (shownAll & colour);
  for (uint8_t tile : map.opaqueTiles_) map.anyTile_ = map.anyTile_ || tile;
  for (uint8_t tile : map.clearTiles_) map.anyClear_ = map.anyClear_ || tile;
  if (!map.anyClear_) map.clearTiles_ = {};
  return map;
}

OpacityMap::OneColour OpacityMap::oneColourOf(const void* pixels, int pitch) const {
  if (!oneColour_ || !pixels) return {};
  // A picture's first frame on the stage is its heaviest (its renderer copy is made then): its
  // alphas wait for the next.
  if (++asks_ == 1) return {};
  if (!alphasMade_) {
    // Set before the attempt, so a failure is not retried at every later ask; the emptied alphas_
    // then stands for it.
    alphasMade_ = true;
    if (!(makeAlphas(pixels, pitch))) alphas_ = {};
  }
  return alphas_.empty() ? OneColour{} : OneColour{alphas_.data(), colour_};
}

// The alphas, and whether every shown pixel has the colour of the first (the map's colours were
// read through a conversion; these are the pixels drawn).
bool OpacityMap::makeAlphas(const void* pixels, int pitch) const {
  auto rowOf = [&](int y) {
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels) +
                                             static_cast<size_t>(y) * pitch);
  };
  bool found = false;
  for (int y = 0; y < height_ && !found; ++y) {
    for (int x = 0; x < width_ && !found; ++x) {
      if (rowOf(y)[x] >> 24) {
        colour_ = rowOf(y)[x] & 0x00ffffffu;
        found = true;
      }
    }
  }
  if (!found) return false;
  alphas_.resize(static_cast<size_t>(width_) * height_);
  uint32_t wrong = 0;  // colour bits of shown pixels that differ from the first's
  for (int y = 0; y < height_; ++y) {
    const uint32_t* row = rowOf(y);
    uint8_t* alphas = &alphas_[static_cast<size_t>(y) * width_];
    int x = 0;
#if defined(__SSE2__)
    const __m128i colour = _mm_set1_epi32(static_cast<int>(colour_));
    const __m128i colourBits = _mm_set1_epi32(0x00ffffff);
    __m128i wrongs = _mm_setzero_si128();
    for (; x + 16 <= width_; x += 16) {
      __m128i quarter[4];
      for (int k = 0; k < 4; ++k) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x + 4 * k));
        quarter[k] = _mm_srli_epi32(p, 24);
        const __m128i shown =
            _mm_xor_si128(_mm_cmpeq_epi32(quarter[k], _mm_setzero_si128()), _mm_set1_epi32(-1));
        wrongs = _mm_or_si128(
            wrongs, _mm_and_si128(shown, _mm_xor_si128(_mm_and_si128(p, colourBits), colour)));
      }
      // Both narrowing steps saturate, but alphas of 0 to 255 pass through unchanged and in pixel
      // order.
      const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(quarter[0], quarter[1]),
                                             _mm_packs_epi32(quarter[2], quarter[3]));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(alphas + x), bytes);
    }
    // Four zero lanes give a mask of 0xffff, which the xor turns into 0; a differing lane leaves
    // bits set. What matters in wrong is whether it is zero, not which bits it holds.
    wrong |= static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi32(wrongs, _mm_setzero_si128())) ^
                                   0xffff);
#endif
    // Finishes what the 16-pixel steps leave, 8 pixels of a 40-wide row, or does the entire row
    // without SSE2.
    for (; x < width_; ++x) {
      const uint32_t p = row[x];
      alphas[x] = static_cast<uint8_t>(p >> 24);
      if (p >> 24) wrong |= (p & 0x00ffffffu) ^ colour_;
    }
  }
  return wrong == 0;
}

bool OpacityMap::covers(int x, int y, int w, int h) const {
  if (!anyTile_) return false;
  if (w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > width_ || y + h > height_) return false;
  if (whole_) return true;
  // The last pixel inside decides the end tile: x = 10, w = 10 touches pixels 10 to 19, so tiles 0
  // and 1, while x = 16, w = 16 stays within tile 1.
  const int tx0 = x / kTile, tx1 = (x + w - 1) / kTile;
  const int ty0 = y / kTile, ty1 = (y + h - 1) / kTile;
  for (int ty = ty0; ty <= ty1; ++ty) {
    const uint8_t* tiles = &opaqueTiles_[static_cast<size_t>(ty) * tilesAcross_];
    for (int tx = tx0; tx <= tx1; ++tx) {
      if (!tiles[tx]) return false;
    }
  }
  return true;
}

}  // namespace engine
