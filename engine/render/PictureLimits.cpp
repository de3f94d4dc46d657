/*
 * Turns a renderer's texture limits into the largest sides a picture may have, shares them through
 * two atomics, and words the refusal of a claimed size that breaks them or the pixel budget.
 */
#include "engine/render/PictureLimits.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace engine {
namespace {

std::atomic<int> largestWidth{kSafeSide};
std::atomic<int> largestHeight{kSafeSide};

int sideOf(int stated, bool software) {
  // A stated 0 becomes 4096; a stated 16384 stays so unless software, which cuts it to 4096.
  const int side = stated > 0 ? stated : kSafeSide;
  return software ? std::min(side, kSafeSide) : side;
}

}  // namespace

PictureSides drawableSides(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  // The empty braces give kSafeSide on both sides, from the struct's defaults.
  if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0) return {};
  const bool software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  return {sideOf(info.max_texture_width, software), sideOf(info.max_texture_height, software)};
}

PictureSides largestPicture() {
  return {largestWidth.load(std::memory_order_relaxed),
          largestHeight.load(std::memory_order_relaxed)};
}

void setLargestPicture(PictureSides sides) {
  largestWidth.store(sides.width, std::memory_order_relaxed);
  largestHeight.store(sides.height, std::memory_order_relaxed);
}

std::string refusalOf(int64_t width, int64_t height, PictureSides sides) {
  char text[160];
  // Dividing the budget keeps huge claims from overflowing a product, and height is tested first
  // so it is never a zero divisor. With height 8192, width may reach 2048.
  if (width > 0 && height > 0 && width <= kPixelBudget / height) {
    if (width <= sides.width && height <= sides.height) return {};
    std::snprintf(text, sizeof text, "%lld x %lld pixels, larger than the renderer draws (%d x %d)",
                  static_cast<long long>(width), static_cast<long long>(height), sides.width,
                  sides.height);
    return text;
  }
  std::snprintf(text, sizeof text, "claims %lld x %lld pixels, more than the 4096 x 4096 allowed",
                static_cast<long long>(width), static_cast<long long>(height));
  return text;
}

}  // namespace engine
