// The arithmetic of SDL 2's software blitters, step for step, for the copies the renderer
// computes itself (stretched, turned): what each blitter does to one pixel, so the pixels come out
// as SDL's own would. Target pixels are ARGB8888.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/Types.h"

namespace engine::sdl_blending {

struct Channels {
  uint32_t r, g, b, a;
};

// The texture layouts handled: what images decode to, as the software renderer keeps them.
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

template <uint32_t Format>
inline uint32_t alphaOf(uint32_t p) {
  return Format == SDL_PIXELFORMAT_RGB888 ? 255 : p >> 24;
}

// The pixel in the ARGB layout, its alpha kept (255 for a layout without one): a plain
// conversion between layouts.
template <uint32_t Format>
inline uint32_t toArgb(uint32_t p) {
  if constexpr (Format == SDL_PIXELFORMAT_ABGR8888) {
    return (p & 0xff00ff00u) | ((p & 0xffu) << 16) | ((p >> 16) & 0xffu);
  } else if constexpr (Format == SDL_PIXELFORMAT_ARGB8888) {
    return p;
  } else {
    return 0xff000000u | (p & 0x00ffffffu);
  }
}

inline uint32_t packArgb(Channels c) {
  return (c.a << 24) | (c.r << 16) | (c.g << 8) | c.b;
}

// The generated blitters' colour and alpha modulation (integer divisions by 255).
inline Channels modulated(Channels s, Color3B mod, uint32_t modA) {
  if (!(mod.r == 255 && mod.g == 255 && mod.b == 255)) {
    s.r = s.r * mod.r / 255;
    s.g = s.g * mod.g / 255;
    s.b = s.b * mod.b / 255;
  }
  if (modA != 255) s.a = s.a * modA / 255;
  return s;
}

// The generated blitters' SDL_BLENDMODE_BLEND (what blits with modulation, and stretched blits,
// take): the source made premultiplied, then over the target.
// In two halves, so that a run of one source pixel (a stretch repeats each one) premultiplies
// it once.
inline Channels premultiplied(Channels s) {
  if (s.a < 255) {
    s.r = s.r * s.a / 255;
    s.g = s.g * s.a / 255;
    s.b = s.b * s.a / 255;
  }
  return s;
}

inline uint32_t premultipliedOver(Channels s, uint32_t d) {
  const uint32_t keep = 255 - s.a;
  const uint32_t r = s.r + keep * ((d >> 16) & 0xff) / 255;
  const uint32_t g = s.g + keep * ((d >> 8) & 0xff) / 255;
  const uint32_t b = s.b + keep * (d & 0xff) / 255;
  const uint32_t a = s.a + keep * (d >> 24) / 255;
  return (a << 24) | (r << 16) | (g << 8) | b;
}

// premultipliedOver for a run of `n` target pixels under one source colour, four pixels at a
// time (a one-colour cover stretched over the whole stage is a million of them). Each channel is
// s + keep * d / 255 as above; the division is (v + 1 + (v >> 8)) >> 8, which equals v / 255 for
// every product of two bytes and fits 16-bit lanes. The target's ARGB pixels are B, G, R, A in
// memory (little-endian, as on every supported target).
inline void premultipliedOverRun(Channels s, uint32_t* out, int n) {
  typedef uint8_t Bytes __attribute__((vector_size(16)));
  typedef uint16_t Lanes __attribute__((vector_size(32)));
  const uint16_t keep = static_cast<uint16_t>(255 - s.a);
  Lanes source;
  for (int i = 0; i < 16; i += 4) {
    source[i] = static_cast<uint16_t>(s.b);
    source[i + 1] = static_cast<uint16_t>(s.g);
    source[i + 2] = static_cast<uint16_t>(s.r);
    source[i + 3] = static_cast<uint16_t>(s.a);
  }
  int x = 0;
  for (; x + 4 <= n; x += 4) {
    Bytes d;
    std::memcpy(&d, out + x, sizeof d);
    Lanes v = __builtin_convertvector(d, Lanes) * keep;
    v = source + ((v + 1 + (v >> 8)) >> 8);
    const Bytes result = __builtin_convertvector(v, Bytes);
    std::memcpy(out + x, &result, sizeof result);
  }
  for (; x < n; ++x) out[x] = premultipliedOver(s, out[x]);
}

inline uint32_t generatedBlend(Channels s, uint32_t d) {
  return premultipliedOver(premultiplied(s), d);
}

// SDL_BLENDMODE_BLEND of an unstretched, unmodulated blit between 32-bit layouts, by the
// hand-written blitters SDL picks for it, for a source pixel that is neither clear nor opaque
// (those skip or replace in every one). `s` is already in the target's ARGB order.
//
// Same layouts, with MMX (every x86-64): each channel (s * a >> 8) + (d * (255 - a) >> 8),
// alpha taken as 255 on the source side, saturated.
inline uint32_t mmxBlend(uint32_t s, uint32_t d) {
  const uint32_t a = s >> 24, keep = a ^ 0xff;
  auto channel = [&](int shift, uint32_t factor) {
    const uint32_t v = (((s >> shift) & 0xff) * factor >> 8) + (((d >> shift) & 0xff) * keep >> 8);
    return (v > 255 ? 255 : v) << shift;
  };
  return channel(24, 255) | channel(16, a) | channel(8, a) | channel(0, a);
}

// Without MMX, and for red and blue swapped: red and blue in one go, then green, each
// d + ((s - d) * a >> 8) in wrapping unsigned arithmetic; alpha a + (da * (a ^ 255) >> 8).
inline uint32_t packedBlend(uint32_t s, uint32_t d) {
  const uint32_t alpha = s >> 24;
  const uint32_t s1 = s & 0xff00ff;
  uint32_t d1 = d & 0xff00ff;
  d1 = (d1 + ((s1 - d1) * alpha >> 8)) & 0xff00ff;
  const uint32_t s2 = s & 0xff00;
  uint32_t d2 = d & 0xff00;
  d2 = (d2 + ((s2 - d2) * alpha >> 8)) & 0xff00;
  const uint32_t dalpha = alpha + ((d >> 24) * (alpha ^ 0xff) >> 8);
  return d1 | d2 | (dalpha << 24);
}

#if defined(__SSE2__)
// mmxBlend and packedBlend for four pixels at once (SSE2, on every x86-64), each pixel's
// channels in 16-bit lanes (B, G, R, A: the ARGB layout in memory), with the same result in
// every bit as one pixel at a time. Lanes whose alpha is 0 or 255 come out as the formulas give
// them; the caller keeps or replaces those.
namespace lanes {

inline __m128i alphaEverywhere(__m128i p) {  // each pixel's A in its four lanes
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(p, _MM_SHUFFLE(3, 3, 3, 3)),
                             _MM_SHUFFLE(3, 3, 3, 3));
}

inline __m128i alphaLanes() {  // all ones in the A lanes
  return _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
}

// Two pixels of mmxBlend: each channel (s * a >> 8) + (d * (a ^ 255) >> 8), A with 255 for a;
// the sums (at most 508) are saturated when packed back to bytes.
inline __m128i mmxHalf(__m128i s, __m128i d) {
  const __m128i a = alphaEverywhere(s);
  const __m128i factor = _mm_or_si128(a, _mm_and_si128(alphaLanes(), _mm_set1_epi16(255)));
  const __m128i keep = _mm_xor_si128(a, _mm_set1_epi16(255));
  return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, factor), 8),
                       _mm_srli_epi16(_mm_mullo_epi16(d, keep), 8));
}

// Two pixels of packedBlend: each colour channel d + ((s - d) * a >> 8), kept to a byte (red and
// blue share a 32-bit word there, but blue's part, db + floor((sb - db) * a / 256), lies between
// db and sb, so nothing carries into red); A is a + (da * (a ^ 255) >> 8), kept to a byte. Only
// the low 16 bits of each product count.
inline __m128i packedHalf(__m128i s, __m128i d) {
  const __m128i a = alphaEverywhere(s);
  const __m128i colour =
      _mm_add_epi16(d, _mm_srli_epi16(_mm_mullo_epi16(_mm_sub_epi16(s, d), a), 8));
  const __m128i keep = _mm_xor_si128(a, _mm_set1_epi16(255));
  const __m128i alpha = _mm_add_epi16(a, _mm_srli_epi16(_mm_mullo_epi16(d, keep), 8));
  const __m128i mixed =
      _mm_or_si128(_mm_andnot_si128(alphaLanes(), colour), _mm_and_si128(alphaLanes(), alpha));
  return _mm_and_si128(mixed, _mm_set1_epi16(255));
}

// toArgb for four pixels.
template <uint32_t Format>
inline __m128i toArgb4(__m128i p) {
  if constexpr (Format == SDL_PIXELFORMAT_ABGR8888) {
    const __m128i redBlue = _mm_set1_epi32(0xff);
    return _mm_or_si128(_mm_and_si128(p, _mm_set1_epi32(static_cast<int>(0xff00ff00u))),
                        _mm_or_si128(_mm_slli_epi32(_mm_and_si128(p, redBlue), 16),
                                     _mm_and_si128(_mm_srli_epi32(p, 16), redBlue)));
  } else if constexpr (Format == SDL_PIXELFORMAT_ARGB8888) {
    return p;
  } else {
    return _mm_or_si128(p, _mm_set1_epi32(static_cast<int>(0xff000000u)));
  }
}

template <bool Mmx>
inline __m128i blend4(__m128i s, __m128i d) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i s0 = _mm_unpacklo_epi8(s, zero), s1 = _mm_unpackhi_epi8(s, zero);
  const __m128i d0 = _mm_unpacklo_epi8(d, zero), d1 = _mm_unpackhi_epi8(d, zero);
  if constexpr (Mmx) return _mm_packus_epi16(mmxHalf(s0, d0), mmxHalf(s1, d1));
  return _mm_packus_epi16(packedHalf(s0, d0), packedHalf(s1, d1));
}

}  // namespace lanes
#endif

}  // namespace engine::sdl_blending
