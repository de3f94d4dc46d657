// One frame's draw calls, kept until the frame ends so that calls a later opaque copy hides
// completely can be dropped before anything reaches SDL. The list of the last frame stays readable
// (benchmarks replay it straight through SDL).
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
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

// One call, as collected (fields ordered to keep an item in 96 bytes: frames hold thousands; and
// those a call's pixels follow from side by side, so that comparing two calls is a few wide
// compares: see sameInputs()).
struct DrawItem {
  // Clear: the black the frame starts from (always the first item).
  enum class Kind : uint8_t { Clear, Copy, Geometry };

  DrawItem() = default;
  // A copy of `src` of `image`: most of a frame's items, made with what they have from the start.
  DrawItem(Texture* image, SDL_Rect src, Color3B color, uint8_t alpha, uint8_t blendMode)
      : image(image), src(src), color(color), alpha(alpha), blendMode(blendMode) {}

  // ---- What the call's pixels follow from, from `image` to `gone`.
  // An image's pixels never change once made, and a kept frame's calls are marked `gone` when
  // their image goes (another may be made at its address): the same pointer is the same pixels.
  Texture* image = nullptr;  // null: an untextured fill (geometry only)
  // Copy: SDL_RenderCopyExF arguments (flip below).
  double angle = 0;
  SDL_Rect src{};
  SDL_FRect dst{};
  // Geometry: four vertices from DrawList::vertices(), drawn as two triangles.
  uint32_t firstVertex = 0;
  Color3B color;
  uint8_t alpha = 255;
  Kind kind = Kind::Copy;
  // How the item blends when drawn the plain way (SDL_BLENDMODE_BLEND or SDL_BLENDMODE_ADD).
  uint8_t blendMode = SDL_BLENDMODE_BLEND;
  uint8_t flipMode = SDL_FLIP_NONE;
  // Worked out from the fields above and the image alone, so they compare with them.
  // Every pixel it draws is opaque at full opacity: drawing it without blending changes nothing.
  bool opaque = false;
  bool plain = false;      // no rotation and no flip: SDL draws it as a plain copy
  bool blackOnly = false;  // every pixel it draws is black (blending it over black is nothing)
  bool gone = false;       // a kept call whose image is gone since: it matches no call
  // ---- Worked out later, per frame.
  bool hidden = false;  // off the output, or dropped by the covered pass
  PixelBox footprint;   // every output pixel the call may touch (plain copies: see touched())
  PixelBox cover;       // output pixels it surely replaces with opaque colour (often empty)

  SDL_BlendMode blend() const { return static_cast<SDL_BlendMode>(blendMode); }
  SDL_RendererFlip flip() const { return static_cast<SDL_RendererFlip>(flipMode); }
  // Whether the two calls draw the same pixels: every field from `image` to `gone` holds the same
  // bytes (floats too: a move by a millionth of a pixel draws again, and a zero of the other sign
  // does, harmlessly).
  bool sameInputs(const DrawItem& other) const {
    // As four 16-byte blocks (the last one overlapping the third): a dozen vector instructions,
    // where a call of memcmp or a field-by-field comparison costs several times as many, for
    // every call of every frame.
    typedef uint64_t Block __attribute__((vector_size(16)));
    const auto* a = reinterpret_cast<const unsigned char*>(this);
    const auto* b = reinterpret_cast<const unsigned char*>(&other);
    auto block = [](const unsigned char* at) {
      Block v;
      std::memcpy(&v, at, sizeof v);
      return v;
    };
    constexpr size_t kLast = kInputBytes - 16;
    const Block differ = (block(a) ^ block(b)) | (block(a + 16) ^ block(b + 16)) |
                         (block(a + 32) ^ block(b + 32)) | (block(a + kLast) ^ block(b + kLast));
    return (differ[0] | differ[1]) == 0;
  }

  // The footprint; for a plain copy worked out from `dst` only when asked (most frames never
  // ask), with a margin of two pixels: truncation is within one of floor and ceiling.
  PixelBox touched() const;

  static constexpr size_t kInputBytes = 63;
};
static_assert(offsetof(DrawItem, image) == 0 && offsetof(DrawItem, angle) == 8 &&
                  offsetof(DrawItem, gone) + 1 == DrawItem::kInputBytes && sizeof(DrawItem) == 96,
              "the compared fields lie side by side from the start, without padding");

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
