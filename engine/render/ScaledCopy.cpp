#include "engine/render/ScaledCopy.h"

namespace engine::scaled_copy {
namespace {

struct Channels {
  uint32_t r, g, b, a;
};

template <uint32_t Format>
inline Channels unpack(uint32_t p) {
  if constexpr (Format == SDL_PIXELFORMAT_ABGR8888) {
    return {p & 0xff, (p >> 8) & 0xff, (p >> 16) & 0xff, p >> 24};
  } else if constexpr (Format == SDL_PIXELFORMAT_ARGB8888) {
    return {(p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff, p >> 24};
  } else {  // SDL_PIXELFORMAT_RGB888: no alpha, so opaque
    return {(p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff, 255};
  }
}

// The source pixel, opaque, in the target's ARGB layout.
template <uint32_t Format>
inline uint32_t opaqueArgb(uint32_t p) {
  if constexpr (Format == SDL_PIXELFORMAT_ABGR8888) {
    return 0xff000000u | (p & 0x0000ff00u) | ((p & 0xffu) << 16) | ((p >> 16) & 0xffu);
  } else {
    return 0xff000000u | (p & 0x00ffffffu);
  }
}

// SDL's per-pixel arithmetic, step for step (integer divisions by 255 included).
inline uint32_t modulatedAndBlended(Channels s, uint32_t d, Color3B mod, uint32_t modA, bool blend,
                                    bool modColour) {
  if (modColour) {
    s.r = s.r * mod.r / 255;
    s.g = s.g * mod.g / 255;
    s.b = s.b * mod.b / 255;
  }
  if (modA != 255) s.a = s.a * modA / 255;
  if (!blend) return (s.a << 24) | (s.r << 16) | (s.g << 8) | s.b;
  if (s.a < 255) {
    s.r = s.r * s.a / 255;
    s.g = s.g * s.a / 255;
    s.b = s.b * s.a / 255;
  }
  const uint32_t keep = 255 - s.a;
  const uint32_t r = s.r + keep * ((d >> 16) & 0xff) / 255;
  const uint32_t g = s.g + keep * ((d >> 8) & 0xff) / 255;
  const uint32_t b = s.b + keep * (d & 0xff) / 255;
  const uint32_t a = s.a + keep * (d >> 24) / 255;
  return (a << 24) | (r << 16) | (g << 8) | b;
}

template <uint32_t Format>
void drawAs(const uint8_t* pixels, int pitch, const SDL_Rect& src, SDL_Surface* target,
            const SDL_Rect& dst, Color3B color, uint8_t alpha, bool blend) {
  // SDL's nearest sampling: 16.16 steps of source per target pixel, starting half a step in.
  const uint32_t stepX = (static_cast<uint32_t>(src.w) << 16) / static_cast<uint32_t>(dst.w);
  const uint32_t stepY = (static_cast<uint32_t>(src.h) << 16) / static_cast<uint32_t>(dst.h);
  const bool modColour = !(color.r == 255 && color.g == 255 && color.b == 255);
  const bool plain = !modColour && alpha == 255;
  uint32_t posY = stepY / 2;
  for (int y = 0; y < dst.h; ++y, posY += stepY) {
    const auto* row =
        reinterpret_cast<const uint32_t*>(
            pixels + static_cast<size_t>(src.y + static_cast<int>(posY >> 16)) * pitch) +
        src.x;
    auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) +
                                            static_cast<size_t>(dst.y + y) * target->pitch) +
                dst.x;
    uint32_t posX = stepX / 2;
    if (plain) {
      for (int x = 0; x < dst.w; ++x, posX += stepX) {
        const uint32_t p = row[posX >> 16];
        const uint32_t a = Format == SDL_PIXELFORMAT_RGB888 ? 255 : p >> 24;
        if (a == 255) {
          out[x] = opaqueArgb<Format>(p);  // blended or not, an opaque pixel replaces
        } else if (a == 0 && blend) {
          continue;  // blending a clear pixel leaves the target as it is
        } else {
          out[x] = modulatedAndBlended(unpack<Format>(p), out[x], color, 255, blend, false);
        }
      }
    } else {
      for (int x = 0; x < dst.w; ++x, posX += stepX) {
        out[x] = modulatedAndBlended(unpack<Format>(row[posX >> 16]), out[x], color, alpha, blend,
                                     modColour);
      }
    }
  }
}

}  // namespace

bool handlesTexture(uint32_t format) {
  return format == SDL_PIXELFORMAT_ABGR8888 || format == SDL_PIXELFORMAT_ARGB8888 ||
         format == SDL_PIXELFORMAT_RGB888;
}

bool handlesTarget(uint32_t format) {
  return format == SDL_PIXELFORMAT_ARGB8888;
}

void draw(const void* pixels, int pitch, uint32_t format, const SDL_Rect& src, SDL_Surface* target,
          const SDL_Rect& dst, Color3B color, uint8_t alpha, bool blend) {
  if (dst.w <= 0 || dst.h <= 0 || src.w <= 0 || src.h <= 0) return;
  const auto* bytes = static_cast<const uint8_t*>(pixels);
  switch (format) {
    case SDL_PIXELFORMAT_ABGR8888:
      drawAs<SDL_PIXELFORMAT_ABGR8888>(bytes, pitch, src, target, dst, color, alpha, blend);
      break;
    case SDL_PIXELFORMAT_ARGB8888:
      drawAs<SDL_PIXELFORMAT_ARGB8888>(bytes, pitch, src, target, dst, color, alpha, blend);
      break;
    case SDL_PIXELFORMAT_RGB888:
      drawAs<SDL_PIXELFORMAT_RGB888>(bytes, pitch, src, target, dst, color, alpha, blend);
      break;
    default:
      break;
  }
}

}  // namespace engine::scaled_copy
