// One frame's draw calls, kept until the frame ends so that calls a later opaque copy hides
// completely can be dropped before anything reaches SDL. The list of the last frame stays readable
// (benchmarks replay it straight through SDL).
#pragma once

#include <SDL.h>

#include <cstddef>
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
  PixelBox clippedTo(int width, int height) const;
  long area() const { return empty() ? 0 : static_cast<long>(x1 - x0) * (y1 - y0); }
};

struct DrawItem {
  // Clear: the black the frame starts from (always the first item).
  enum class Kind : uint8_t { Clear, Copy, Geometry };
  Kind kind = Kind::Copy;
  Texture* image = nullptr;  // null: an untextured fill (geometry only)
  // How the item blends when drawn the plain way (SDL_BLENDMODE_BLEND or SDL_BLENDMODE_ADD).
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  // Every pixel it draws is opaque at full opacity: drawing it without blending changes nothing.
  bool opaque = false;
  Color3B color;
  uint8_t alpha = 255;
  // Copy: SDL_RenderCopyExF arguments.
  SDL_Rect src{};
  SDL_FRect dst{};
  double angle = 0;
  SDL_RendererFlip flip = SDL_FLIP_NONE;
  // Geometry: four vertices from DrawList::vertices(), drawn as two triangles.
  size_t firstVertex = 0;
  PixelBox footprint;   // every output pixel the call may touch
  PixelBox cover;       // output pixels it surely replaces with opaque colour (often empty)
  bool hidden = false;  // dropped by the covered pass
};

// The pixels a quad of four vertices may touch, with a margin for how backends round its edges.
PixelBox boundsOfQuad(const SDL_Vertex* four);

class DrawList {
 public:
  void clear();
  DrawItem& add() { return items_.emplace_back(); }
  std::vector<SDL_Vertex>& vertices() { return vertices_; }
  const std::vector<SDL_Vertex>& vertices() const { return vertices_; }
  const std::vector<DrawItem>& items() const { return items_; }
  std::vector<DrawItem>& items() { return items_; }

  // Marks hidden every item that lies off a width x height output or wholly under the cover of
  // an item drawn after it. Answers how many it marked. Only whole items are dropped, and only
  // under single axis-aligned opaque copies, so what is left draws the same pixels.
  size_t hideCovered(int width, int height);

 private:
  std::vector<DrawItem> items_;
  std::vector<SDL_Vertex> vertices_;
};

}  // namespace engine
