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
  for (uint8_t tile : map.opaqueTiles_) map.anyTile_ = map.anyTile_ || tile;
  for (uint8_t tile : map.clearTiles_) map.anyClear_ = map.anyClear_ || tile;
  if (!map.anyClear_) map.clearTiles_ = {};
  return map;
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
