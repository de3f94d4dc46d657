#include "engine/render/OpacityMap.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

OpacityMap OpacityMap::of(SDL_Surface* surface) {
  OpacityMap map;
  if (!surface || surface->w <= 0 || surface->h <= 0) return map;
  map.width_ = surface->w;
  map.height_ = surface->h;
  map.tilesAcross_ = (surface->w + kTile - 1) / kTile;
  map.tilesDown_ = (surface->h + kTile - 1) / kTile;
  // A colour key hides pixels whatever their alpha: treat such images as never opaque.
  if (SDL_HasColorKey(surface)) return map;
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
  map.oneColour_ = !whole && shownAny == (shownAll & colour);
  for (uint8_t tile : map.opaqueTiles_) map.anyTile_ = map.anyTile_ || tile;
  for (uint8_t tile : map.clearTiles_) map.anyClear_ = map.anyClear_ || tile;
  if (!map.anyClear_) map.clearTiles_ = {};
  return map;
}

OpacityMap::OneColour OpacityMap::oneColourOf(const void* pixels, int pitch) const {
  if (!oneColour_ || !pixels) return {};
  if (!alphasMade_) {
    alphasMade_ = true;
    alphas_.resize(static_cast<size_t>(width_) * height_);
    uint32_t first = 0;
    bool found = false, same = true;
    for (int y = 0; y < height_; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels) +
                                                          static_cast<size_t>(y) * pitch);
      uint8_t* alphas = &alphas_[static_cast<size_t>(y) * width_];
      for (int x = 0; x < width_; ++x) {
        const uint32_t p = row[x];
        alphas[x] = static_cast<uint8_t>(p >> 24);
        if (p >> 24) {
          if (!found) first = p & 0x00ffffffu;
          found = true;
          same = same && (p & 0x00ffffffu) == first;
        }
      }
    }
    // The map's colours were read through a conversion; these are the pixels drawn.
    if (found && same) {
      colour_ = first;
    } else {
      alphas_ = {};
    }
  }
  return alphas_.empty() ? OneColour{} : OneColour{alphas_.data(), colour_};
}

bool OpacityMap::covers(int x, int y, int w, int h) const {
  if (!anyTile_) return false;
  if (w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > width_ || y + h > height_) return false;
  if (whole_) return true;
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
