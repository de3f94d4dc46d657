// One frame's draw calls, kept until the frame ends so that calls a later opaque copy hides
// completely can be dropped before anything reaches SDL. The list of the last frame stays readable
// (benchmarks replay it straight through SDL).
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Types.h"

namespace engine {

class Texture;

// A half-open box of output pixels: x0 <= x < x1, y0 <= y < y1.
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

  bool empty() const { return x0 >= x1 || y0 >= y1; }
  bool contains(const PixelBox& o) const {
    return o.x0 >= x0 && o.y0 >= y0 && o.x1 <= x1 && o.y1 <= y1;
  }
  PixelBox clippedTo(int width, int height) const {
    return {x0 > 0 ? x0 : 0, y0 > 0 ? y0 : 0, x1 < width ? x1 : width, y1 < height ? y1 : height};
  }
  long area() const { return empty() ? 0 : static_cast<long>(x1 - x0) * (y1 - y0); }
};

// One call, as collected (fields ordered to keep an item in 96 bytes: frames hold thousands).
struct DrawItem {
  // Clear: the black the frame starts from (always the first item).
  enum class Kind : uint8_t { Clear, Copy, Geometry };

  DrawItem() = default;
  // A copy of `src` of `image`: most of a frame's items, made with what they have from the start.
  DrawItem(Texture* image, SDL_Rect src, Color3B color, uint8_t alpha, uint8_t blendMode)
      : image(image), src(src), blendMode(blendMode), color(color), alpha(alpha) {}

  Texture* image = nullptr;  // null: an untextured fill (geometry only)
  // Copy: SDL_RenderCopyExF arguments (flip below).
  double angle = 0;
  SDL_Rect src{};
  SDL_FRect dst{};
  PixelBox footprint;  // every output pixel the call may touch (plain copies: see touched())
  PixelBox cover;      // output pixels it surely replaces with opaque colour (often empty)
  // Geometry: four vertices from DrawList::vertices(), drawn as two triangles.
  uint32_t firstVertex = 0;
  Kind kind = Kind::Copy;
  // How the item blends when drawn the plain way (SDL_BLENDMODE_BLEND or SDL_BLENDMODE_ADD).
  uint8_t blendMode = SDL_BLENDMODE_BLEND;
  uint8_t flipMode = SDL_FLIP_NONE;
  // Every pixel it draws is opaque at full opacity: drawing it without blending changes nothing.
  bool opaque = false;
  bool plain = false;      // no rotation and no flip: SDL draws it as a plain copy
  bool hidden = false;     // off the output, or dropped by the covered pass
  bool blackOnly = false;  // every pixel it draws is black (blending it over black is nothing)
  Color3B color;
  uint8_t alpha = 255;

  SDL_BlendMode blend() const { return static_cast<SDL_BlendMode>(blendMode); }
  SDL_RendererFlip flip() const { return static_cast<SDL_RendererFlip>(flipMode); }
  // The footprint; for a plain copy worked out from `dst` only when asked (most frames never
  // ask), with a margin of two pixels: truncation is within one of floor and ceiling.
  PixelBox touched() const;
};

// The pixels a quad of four vertices may touch, with a margin for how backends round its edges.
PixelBox boundsOfQuad(const SDL_Vertex* four);

class DrawList {
 public:
  void clear();
  DrawItem& add() { return items_.emplace_back(); }
  DrawItem& addCopy(Texture* image, SDL_Rect src, Color3B color, uint8_t alpha, uint8_t blendMode) {
    return items_.emplace_back(image, src, color, alpha, blendMode);
  }
  std::vector<SDL_Vertex>& vertices() { return vertices_; }
  const std::vector<SDL_Vertex>& vertices() const { return vertices_; }
  const std::vector<DrawItem>& items() const { return items_; }
  std::vector<DrawItem>& items() { return items_; }

  // Marks hidden every item that lies off a width x height output or wholly under the cover of
  // an item drawn after it. Answers how many it marked. Only whole items are dropped, and only
  // under single axis-aligned opaque copies, so what is left draws the same pixels.
  size_t hideCovered(int width, int height);
  // Marks hidden every black-only item that falls where nothing but the clear's opaque black has
  // been drawn yet (blended there, black stays black). Run after hideCovered(); answers how many.
  size_t hideBlackOnBlack(int width, int height);

 private:
  std::vector<DrawItem> items_;
  std::vector<SDL_Vertex> vertices_;
};

}  // namespace engine
