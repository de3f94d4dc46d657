// Stretched copies for the software renderer, computed exactly as SDL's own software blitter
// computes them (its nearest sampling, its modulation and blending arithmetic, checked against it
// pixel for pixel by the tests), but with the two common cases made cheap: a fully opaque source
// pixel is a plain store, a fully clear one is skipped. SDL runs its whole formula for every pixel.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "engine/core/Types.h"

namespace engine::scaled_copy {

// Pixel layouts handled: the texture's (the layouts images decode to, as the software renderer
// keeps them) and the target's.
bool handlesTexture(uint32_t format);
bool handlesTarget(uint32_t format);

// Copies `src` of the texture's pixels onto `dst` of the target, stretched: blended
// (SDL_BLENDMODE_BLEND) or replacing (SDL_BLENDMODE_NONE), colour and alpha modulated. `dst` must
// lie inside the target and `src` inside the texture; the caller checks both. With `clip`, only
// the target pixels inside it are written, each exactly as the whole copy writes it.
void draw(const void* pixels, int pitch, uint32_t format, const SDL_Rect& src, SDL_Surface* target,
          const SDL_Rect& dst, Color3B color, uint8_t alpha, bool blend,
          const SDL_Rect* clip = nullptr);

}  // namespace engine::scaled_copy
