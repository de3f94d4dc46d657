#include "engine/render/ScaledCopy.h"

#include <algorithm>

#include "engine/render/SdlBlending.h"

namespace engine::scaled_copy {
namespace {

using namespace sdl_blending;

// The generated blitters' whole formula, as SDL runs it for every pixel of a stretched blit.
inline uint32_t modulatedAndBlended(Channels s, uint32_t d, Color3B mod, uint32_t modA,
                                    bool blend) {
  s = modulated(s, mod, modA);
  return blend ? generatedBlend(s, d) : packArgb(s);
}

// Target pixels [x0, x1) x [y0, y1) of the copy, in dst's own coordinates.
struct Span {
  int x0, y0, x1, y1;
};

template <uint32_t Format>
void drawAs(const uint8_t* pixels, int pitch, const SDL_Rect& src, SDL_Surface* target,
            const SDL_Rect& dst, Color3B color, uint8_t alpha, bool blend, Span span) {
  // SDL's nearest sampling: 16.16 steps of source per target pixel, starting half a step in.
  const uint32_t stepX = (static_cast<uint32_t>(src.w) << 16) / static_cast<uint32_t>(dst.w);
  const uint32_t stepY = (static_cast<uint32_t>(src.h) << 16) / static_cast<uint32_t>(dst.h);
  const bool modColour = !(color.r == 255 && color.g == 255 && color.b == 255);
  const bool plain = !modColour && alpha == 255;
  uint32_t posY = stepY / 2 + static_cast<uint32_t>(span.y0) * stepY;
  for (int y = span.y0; y < span.y1; ++y, posY += stepY) {
    const auto* row =
        reinterpret_cast<const uint32_t*>(
            pixels + static_cast<size_t>(src.y + static_cast<int>(posY >> 16)) * pitch) +
        src.x;
    auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) +
                                            static_cast<size_t>(dst.y + y) * target->pitch) +
                dst.x;
    if (src.w == 1 && blend) {
      // One source column: the whole row lies under one colour (a one-texel cover stretched over
      // the stage). Clear and opaque sources keep their shortcuts below.
      const uint32_t p = row[0];
      const uint32_t a = alphaOf<Format>(p);
      if (!plain || (a != 0 && a != 255)) {
        premultipliedOverRun(premultiplied(modulated(unpack<Format>(p), color, alpha)),
                             out + span.x0, span.x1 - span.x0);
        continue;
      }
    }
    const uint32_t firstX = stepX / 2 + static_cast<uint32_t>(span.x0) * stepX;
    uint32_t posX = firstX;
    if (plain) {
      auto onePixel = [&](int x, uint32_t p) {
        const uint32_t a = Format == SDL_PIXELFORMAT_RGB888 ? 255 : p >> 24;
        if (a == 255) {
          out[x] = toArgb<Format>(p) | 0xff000000u;  // blended or not, an opaque pixel replaces
        } else if (a != 0 || !blend) {               // blending a clear pixel changes nothing
          out[x] = modulatedAndBlended(unpack<Format>(p), out[x], color, 255, blend);
        }
      };
      int x = span.x0;
#if defined(__SSE2__)
      // Four at a time. Unblended, each pixel is toArgb's whatever its alpha; blended, four
      // opaque ones replace, four clear ones change nothing, and others go one by one.
      const __m128i opaque = _mm_set1_epi32(255);
      for (; x + 4 <= span.x1; x += 4, posX += 4 * stepX) {
        const uint32_t p[4] = {row[posX >> 16], row[(posX + stepX) >> 16],
                               row[(posX + 2 * stepX) >> 16], row[(posX + 3 * stepX) >> 16]};
        const __m128i argb =
            lanes::toArgb4<Format>(_mm_setr_epi32(static_cast<int>(p[0]), static_cast<int>(p[1]),
                                                  static_cast<int>(p[2]), static_cast<int>(p[3])));
        if (blend) {
          const __m128i alpha = _mm_srli_epi32(argb, 24);
          if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, opaque)) != 0xffff) {
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_setzero_si128())) != 0xffff) {
              for (int k = 0; k < 4; ++k) onePixel(x + k, p[k]);
            }
            continue;
          }
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), argb);
      }
#endif
      for (; x < span.x1; ++x, posX += stepX) onePixel(x, row[posX >> 16]);
    } else if (blend) {
      // Faded or tinted: the source pixel's modulated, premultiplied colour is worked out once
      // for each run of equal pixels (a stretch repeats every pixel, a backdrop is often one
      // colour throughout), then only laid over the target.
      uint32_t last = row[posX >> 16];
      Channels s = premultiplied(modulated(unpack<Format>(last), color, alpha));
      for (int x = span.x0; x < span.x1; ++x, posX += stepX) {
        const uint32_t p = row[posX >> 16];
        if (p != last) {
          last = p;
          s = premultiplied(modulated(unpack<Format>(p), color, alpha));
        }
        out[x] = premultipliedOver(s, out[x]);
      }
    } else {
      for (int x = span.x0; x < span.x1; ++x, posX += stepX) {
        out[x] = modulatedAndBlended(unpack<Format>(row[posX >> 16]), out[x], color, alpha, blend);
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
  // A window's surface (RGB888) has the same layout; its fourth byte is never shown.
  return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
}

void draw(const void* pixels, int pitch, uint32_t format, const SDL_Rect& src, SDL_Surface* target,
          const SDL_Rect& dst, Color3B color, uint8_t alpha, bool blend, const SDL_Rect* clip) {
  if (dst.w <= 0 || dst.h <= 0 || src.w <= 0 || src.h <= 0) return;
  Span span{0, 0, dst.w, dst.h};
  if (clip) {
    span.x0 = std::max(0, clip->x - dst.x);
    span.y0 = std::max(0, clip->y - dst.y);
    span.x1 = std::min(dst.w, clip->x + clip->w - dst.x);
    span.y1 = std::min(dst.h, clip->y + clip->h - dst.y);
    if (span.x0 >= span.x1 || span.y0 >= span.y1) return;
  }
  const auto* bytes = static_cast<const uint8_t*>(pixels);
  switch (format) {
    case SDL_PIXELFORMAT_ABGR8888:
      drawAs<SDL_PIXELFORMAT_ABGR8888>(bytes, pitch, src, target, dst, color, alpha, blend, span);
      break;
    case SDL_PIXELFORMAT_ARGB8888:
      drawAs<SDL_PIXELFORMAT_ARGB8888>(bytes, pitch, src, target, dst, color, alpha, blend, span);
      break;
    case SDL_PIXELFORMAT_RGB888:
      drawAs<SDL_PIXELFORMAT_RGB888>(bytes, pitch, src, target, dst, color, alpha, blend, span);
      break;
    default:
      break;
  }
}

}  // namespace engine::scaled_copy
