// Turned and flipped copies for the software renderer, computed as SDL 2.26's software renderer
// computes them (its nearest stretch of the copy's part of the texture, its rotation with the
// same fixed-point steps, the blending of the blitter it would pick; checked against it pixel for
// pixel by the tests), but straight onto the target and only where the target is. SDL makes two
// or three temporary surfaces for every such copy, the last one as large as the turned picture's
// whole bounding box; for a large picture those are fresh pages from the system in every frame.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "engine/core/Types.h"
#include "engine/render/OpacityMap.h"

namespace engine::rotated_copy {

// One SDL_RenderCopyExF of a streaming texture (centre of rotation: the middle of `dst`).
struct Copy {
  const void* pixels = nullptr;
  int pitch = 0;
  uint32_t format = 0;
  int textureWidth = 0, textureHeight = 0;
  SDL_Rect src{};    // a part of the texture
  SDL_FRect dst{};   // before rotation, in target pixels
  double angle = 0;  // degrees, clockwise
  SDL_RendererFlip flip = SDL_FLIP_NONE;
  Color3B color;
  uint8_t alpha = 255;
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  // The texture's map, when known: its wholly clear tiles are not read where blending them would
  // change nothing.
  const OpacityMap* opacity = nullptr;
};

// Whether draw() computes this copy onto `target` exactly as SDL would: texture layouts ABGR8888,
// ARGB8888 and RGB888, an ARGB8888 target (or an RGB888 one, a window's, whose unused top byte
// may then differ), blending or replacing (not additive), sizes SDL's software renderer takes; on
// x86-64 only, where the floating-point maths is SDL's to the bit.
bool handles(const Copy& copy, const SDL_Surface* target);

// Draws a copy handles() accepted, inside `clip` (target pixels) when there is one.
void draw(const Copy& copy, SDL_Surface* target, const SDL_Rect* clip = nullptr);

}  // namespace engine::rotated_copy
