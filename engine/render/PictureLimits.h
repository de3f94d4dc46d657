// How large a picture the game takes in: at most kPixelBudget pixels (checked against what its
// header claims, before any decoding, since decoders allocate by the claim), and no wider or
// taller than the renderer can draw.
#pragma once

#include <cstdint>
#include <string>

struct SDL_Renderer;

namespace engine {

constexpr int64_t kPixelBudget = int64_t{4096} * 4096;
// The side SDL's software renderer draws safely, and what is assumed of a renderer that does not
// say (or before any renderer is made).
constexpr int kSafeSide = 4096;

struct PictureSides {
  int width = kSafeSide;
  int height = kSafeSide;
};

// The largest texture `renderer` draws: its own limits, never more than kSafeSide for the
// software renderer, kSafeSide on a side it does not state.
PictureSides drawableSides(SDL_Renderer* renderer);

// The sides of the renderer made last (kSafeSide x kSafeSide before any): pictures larger than
// that are refused before decoding. Any thread.
PictureSides largestPicture();
// Called by the renderer once it is made.
void setLargestPicture(PictureSides sides);

// Why a picture of this claimed size is refused, or empty when it is taken.
std::string refusalOf(int64_t width, int64_t height, PictureSides sides = largestPicture());

}  // namespace engine
