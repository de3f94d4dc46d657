// SDL's way, for reference (SW_RenderCopyEx, SDL_rotate.c): the destination rectangle is the
// float one truncated; the part of the texture is stretched to that size (nearest, 16.16 steps)
// into a temporary ARGB8888 surface unless it is the whole of a 32-bit texture with alpha at its
// own size; that image S is turned about the float rectangle's middle into a surface the size of
// its bounding box (rotateSurface: each box pixel steps through S in 16.16 fixed point and takes
// the pixel it lands on, or nothing outside S; multiples of 90 degrees move whole rows and
// columns); that surface is blitted onto the target. Here the same sampling runs for the box's
// pixels inside the target only, each blended at once by the blitter SDL would have used.
#include "engine/render/RotatedCopy.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/render/SdlBlending.h"

namespace engine::rotated_copy {
namespace {

using namespace sdl_blending;

constexpr int kFixedOne = 1 << 16;
constexpr int kFixedHalf = 1 << 15;

// ---- SDL's geometry, step for step (the same double arithmetic in the same order) ----

void rotatePoint(double sx, double sy, double sinangle, double cosangle, const SDL_FPoint& center,
                 double* dx, double* dy) {
  sx -= center.x;
  sy -= center.y;
  *dx = cosangle * sx - sinangle * sy;
  *dy = sinangle * sx + cosangle * sy;
  *dx += center.x;
  *dy += center.y;
}

// SDLgfx_rotozoomSurfaceSizeTrig: the turned image's bounding box, relative to the destination
// rectangle, and the cosine and (reversed) sine the rotation steps with.
void turnedBox(int width, int height, double angle, const SDL_FPoint& center, SDL_Rect* box,
               double* cangle, double* sangle) {
  const double radangle = angle * (M_PI / 180.0);
  const double sinangle = SDL_sin(radangle);
  const double cosangle = SDL_cos(radangle);
  double x0, x1, x2, x3, y0, y1, y2, y3;
  rotatePoint(0.5, 0.5, sinangle, cosangle, center, &x0, &y0);
  rotatePoint(width - 0.5, 0.5, sinangle, cosangle, center, &x1, &y1);
  rotatePoint(0.5, height - 0.5, sinangle, cosangle, center, &x2, &y2);
  rotatePoint(width - 0.5, height - 0.5, sinangle, cosangle, center, &x3, &y3);
  const int minx = static_cast<int>(SDL_floor(std::min(std::min(x0, x1), std::min(x2, x3))));
  const int maxx = static_cast<int>(SDL_ceil(std::max(std::max(x0, x1), std::max(x2, x3))));
  const int miny = static_cast<int>(SDL_floor(std::min(std::min(y0, y1), std::min(y2, y3))));
  const int maxy = static_cast<int>(SDL_ceil(std::max(std::max(y0, y1), std::max(y2, y3))));
  *box = SDL_Rect{minx, miny, maxx - minx, maxy - miny};
  *sangle = -sinangle;
  *cangle = cosangle;
  int angle90 = static_cast<int>(angle / 90);
  if (angle90 == angle / 90) {
    angle90 %= 4;
    if (angle90 < 0) angle90 += 4;
    if (angle90 & 1) {
      box->w = height;
      box->h = width;
      *cangle = 0;
      *sangle = angle90 == 1 ? -1 : 1;
    } else {
      box->w = width;
      box->h = height;
      *cangle = angle90 == 0 ? 1 : -1;
      *sangle = 0;
    }
  }
}

// ---- Where a box pixel samples S ----

// Along a box row, S's column (in 16.16) starts at `u` and moves by `du` a pixel, its row starts
// at `v` and moves by `dv`; a box pixel takes S's pixel at (u >> 16, v >> 16), mirrored when
// flipped, or nothing when that lies outside S.
struct RowWalk {
  int64_t u, v;
  int64_t du, dv;
};

int64_t floorDiv(int64_t a, int64_t b) {
  const int64_t q = a / b;
  return q - ((a % b != 0) && ((a < 0) != (b < 0)));
}

int64_t ceilDiv(int64_t a, int64_t b) {
  return -floorDiv(-a, b);
}

// The box pixels x (lo <= x < hi) at which start + x * step lies in [0, limit).
void narrowTo(int64_t start, int64_t step, int64_t limit, int64_t* lo, int64_t* hi) {
  if (step == 0) {
    if (start < 0 || start >= limit) *hi = *lo;
    return;
  }
  const int64_t first = step > 0 ? ceilDiv(-start, step) : ceilDiv(limit - 1 - start, step);
  const int64_t last = step > 0 ? floorDiv(limit - 1 - start, step) : floorDiv(-start, step);
  *lo = std::max(*lo, first);
  *hi = std::min(*hi, last + 1);
}

// ---- The blit onto the target, as SDL would pick it ----

enum class Op {
  Replace,    // SDL_BLENDMODE_NONE: the pixel as it is (its modulation applied before turning)
  Mmx,        // blend, same layouts, MMX blitter
  Packed,     // blend, the C blitters (red and blue swapped or not)
  Generated,  // blend with colour or alpha modulation: the generated blitters
};

struct Sampling {
  const uint8_t* pixels;
  int pitch;
  const int* columns;    // S column -> texture column (stretched copies)
  const int* rows;       // S row -> texture row (stretched copies)
  const uint8_t* first;  // the part's first pixel (copies at their own size)
  Color3B color;
  uint32_t alpha;
  bool modulate;
  // Per tile of the texture (OpacityMap's), 1 where it and the tiles right of it, below it and
  // below right are wholly clear (or past the texture's edge); null when none is known clear.
  const uint8_t* clearQuads;
  int tilesAcross;
  int textureWidth;
  int left, top;
  bool narrow;  // S's width and height, the pitch and the texture's width are below 32768
  // A one-colour texture's alphas from the part's first pixel on (a row per texture width), and
  // its colour in the texture's layout; null when there are none (OpacityMap::oneColourOf).
  const uint8_t* alphas;
  uint32_t colour;
};

template <bool Stretched>
uint32_t sampleAt(const Sampling& s, int64_t u, int64_t v) {
  const int a = static_cast<int>(u >> 16), b = static_cast<int>(v >> 16);
  if constexpr (Stretched) {
    return reinterpret_cast<const uint32_t*>(s.pixels + static_cast<size_t>(s.rows[b]) *
                                                            s.pitch)[s.columns[a]];
  } else {
    return reinterpret_cast<const uint32_t*>(s.first + static_cast<size_t>(b) * s.pitch)[a];
  }
}

// Box pixels from u, v on, n of them, each taking S's pixel under it.
template <uint32_t Format, Op Operation, bool Stretched>
void drawSpan(const Sampling& s, int64_t u, int64_t v, int64_t du, int64_t dv, int64_t n,
              uint32_t* out) {
  int64_t x = 0;
#if defined(__SSE2__)
  if constexpr (Operation == Op::Mmx || Operation == Op::Packed) {
    // Four at a time, without a branch on each pixel's alpha: clear pixels keep the target,
    // opaque ones replace it, the others blend; four clear ones leave the target alone.
    const __m128i opaqueAlpha = _mm_set1_epi32(255);
    // At its own size, S's columns and rows (and its pitch) fit 15 bits here: the four texels'
    // offsets are column * 4 + row * pitch in one multiply-add of 16-bit pairs.
    const bool pairedOffsets = !Stretched && s.narrow;
    __m128i u4 = _mm_setzero_si128(), v4 = _mm_setzero_si128();
    const __m128i stepU = _mm_set1_epi32(static_cast<int>(4 * du));
    const __m128i stepV = _mm_set1_epi32(static_cast<int>(4 * dv));
    const __m128i columnAndRow = _mm_set1_epi32((4 << 16) | s.pitch);
    const __m128i alphaColumnAndRow = _mm_set1_epi32((1 << 16) | s.textureWidth);
    const __m128i colour = _mm_set1_epi32(static_cast<int>(s.colour));
    const __m128i columnBits = _mm_set1_epi32(static_cast<int>(0xffff0000u));
    if (pairedOffsets) {
      u4 = _mm_setr_epi32(static_cast<int>(u), static_cast<int>(u + du),
                          static_cast<int>(u + 2 * du), static_cast<int>(u + 3 * du));
      v4 = _mm_setr_epi32(static_cast<int>(v), static_cast<int>(v + dv),
                          static_cast<int>(v + 2 * dv), static_cast<int>(v + 3 * dv));
    }
    for (; x + 4 <= n; x += 4, u += 4 * du, v += 4 * dv) {
      __m128i p;
      if (pairedOffsets) {
        const __m128i pairs = _mm_or_si128(_mm_srli_epi32(v4, 16), _mm_and_si128(u4, columnBits));
        u4 = _mm_add_epi32(u4, stepU);
        v4 = _mm_add_epi32(v4, stepV);
        if (s.alphas) {
          // One byte a texel to read instead of four: the colour is the same in all.
          const __m128i offsets = _mm_madd_epi16(pairs, alphaColumnAndRow);
          auto alphaAt = [&](__m128i lane) {
            return static_cast<int>(s.alphas[static_cast<uint32_t>(_mm_cvtsi128_si32(lane))]);
          };
          const __m128i alphas = _mm_setr_epi32(
              alphaAt(offsets), alphaAt(_mm_shuffle_epi32(offsets, 1)),
              alphaAt(_mm_shuffle_epi32(offsets, 2)), alphaAt(_mm_shuffle_epi32(offsets, 3)));
          p = _mm_or_si128(_mm_slli_epi32(alphas, 24), colour);
        } else {
          const __m128i offsets = _mm_madd_epi16(pairs, columnAndRow);
          auto texel = [&](__m128i lane) {
            const auto offset = static_cast<uint32_t>(_mm_cvtsi128_si32(lane));
            uint32_t value;
            std::memcpy(&value, s.first + offset, sizeof value);
            return static_cast<int>(value);
          };
          p = _mm_setr_epi32(texel(offsets), texel(_mm_shuffle_epi32(offsets, 1)),
                             texel(_mm_shuffle_epi32(offsets, 2)),
                             texel(_mm_shuffle_epi32(offsets, 3)));
        }
      } else {
        p = _mm_setr_epi32(static_cast<int>(sampleAt<Stretched>(s, u, v)),
                           static_cast<int>(sampleAt<Stretched>(s, u + du, v + dv)),
                           static_cast<int>(sampleAt<Stretched>(s, u + 2 * du, v + 2 * dv)),
                           static_cast<int>(sampleAt<Stretched>(s, u + 3 * du, v + 3 * dv)));
      }
      const __m128i argb = lanes::toArgb4<Format>(p);
      const __m128i alpha = _mm_srli_epi32(argb, 24);
      const __m128i clear = _mm_cmpeq_epi32(alpha, _mm_setzero_si128());
      if (_mm_movemask_epi8(clear) == 0xffff) continue;
      const __m128i opaque = _mm_cmpeq_epi32(alpha, opaqueAlpha);
      const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + x));
      const __m128i blended = lanes::blend4<Operation == Op::Mmx>(argb, d);
      const __m128i result =
          _mm_or_si128(_mm_or_si128(_mm_and_si128(clear, d), _mm_and_si128(opaque, argb)),
                       _mm_andnot_si128(_mm_or_si128(clear, opaque), blended));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), result);
    }
  }
#endif
  for (; x < n; ++x, u += du, v += dv) {
    const uint32_t p = sampleAt<Stretched>(s, u, v);
    uint32_t& d = out[x];
    if constexpr (Operation == Op::Replace) {
      d = s.modulate ? packArgb(modulated(unpack<Format>(p), s.color, s.alpha)) : toArgb<Format>(p);
    } else if constexpr (Operation == Op::Generated) {
      const Channels c = modulated(unpack<Format>(p), s.color, s.alpha);
      if (c.a != 0) d = generatedBlend(c, d);  // a clear pixel leaves the target as it is
    } else {
      const uint32_t alpha = alphaOf<Format>(p);
      if (alpha == 0) continue;
      const uint32_t argb = toArgb<Format>(p);
      if (alpha == 255) {
        d = argb;
      } else {
        d = Operation == Op::Mmx ? mmxBlend(argb, d) : packedBlend(argb, d);
      }
    }
  }
}

// The walks hold the flips already: (w - 1 - (u >> 16)) is (((w << 16) - 1 - u) >> 16).
template <uint32_t Format, Op Operation, bool Stretched>
void drawRow(const Sampling& s, RowWalk walk, int64_t from, int64_t to, uint32_t* out) {
  // A clear pixel changes nothing when blended: runs of pixels that sample only wholly clear
  // tiles are passed over without reading the texture. At its own size S moves at most a pixel
  // either way per box pixel, so a run of a tile's length samples inside the 2 x 2 tiles from
  // its least column and row on (the walk is straight: every sample lies between the run's
  // first and last).
  if constexpr (Operation != Op::Replace && !Stretched) {
    if (s.clearQuads) {
      constexpr int64_t kRun = OpacityMap::kTile;
      constexpr int kShift = 16 + OpacityMap::kTileShift;
      const int64_t left = static_cast<int64_t>(s.left) << 16;
      const int64_t top = static_cast<int64_t>(s.top) << 16;
      int64_t start = from;  // the first pixel neither drawn nor passed over
      int64_t firstU = walk.u + from * walk.du + left, firstV = walk.v + from * walk.dv + top;
      for (int64_t x = from; x < to;
           x += kRun, firstU += kRun * walk.du, firstV += kRun * walk.dv) {
        const int64_t last = std::min(kRun, to - x) - 1;
        const int64_t lastU = firstU + last * walk.du, lastV = firstV + last * walk.dv;
        const auto column = static_cast<size_t>(std::min(firstU, lastU) >> kShift);
        const auto row = static_cast<size_t>(std::min(firstV, lastV) >> kShift);
        if (!s.clearQuads[row * s.tilesAcross + column]) continue;
        if (start < x) {
          drawSpan<Format, Operation, Stretched>(s, walk.u + start * walk.du,
                                                 walk.v + start * walk.dv, walk.du, walk.dv,
                                                 x - start, out + start);
        }
        start = x + last + 1;
      }
      if (start < to) {
        drawSpan<Format, Operation, Stretched>(s, walk.u + start * walk.du,
                                               walk.v + start * walk.dv, walk.du, walk.dv,
                                               to - start, out + start);
      }
      return;
    }
  }
  drawSpan<Format, Operation, Stretched>(s, walk.u + from * walk.du, walk.v + from * walk.dv,
                                         walk.du, walk.dv, to - from, out + from);
}

template <uint32_t Format>
using RowDrawer = void (*)(const Sampling&, RowWalk, int64_t, int64_t, uint32_t*);

template <uint32_t Format, bool Stretched>
RowDrawer<Format> rowDrawerFor(Op op) {
  switch (op) {
    case Op::Replace:
      return &drawRow<Format, Op::Replace, Stretched>;
    case Op::Mmx:
      return &drawRow<Format, Op::Mmx, Stretched>;
    case Op::Packed:
      return &drawRow<Format, Op::Packed, Stretched>;
    case Op::Generated:
      break;
  }
  return &drawRow<Format, Op::Generated, Stretched>;
}

// Only x86-64 builds take this path (see handles()); elsewhere nothing asks.
[[maybe_unused]] bool isHandledLayout(uint32_t format) {
  return format == SDL_PIXELFORMAT_ABGR8888 || format == SDL_PIXELFORMAT_ARGB8888 ||
         format == SDL_PIXELFORMAT_RGB888;
}

// SDL turns the texture's own pixels only for the whole of a 32-bit texture with alpha drawn at
// its own size; otherwise (and to modulate before turning) it first makes an ARGB8888 copy.
bool turnsAStretchedCopy(const Copy& c, int width, int height) {
  const bool own = c.format != SDL_PIXELFORMAT_RGB888 && c.src.x == 0 && c.src.y == 0 &&
                   c.src.w == width && c.src.h == height && c.src.w == c.textureWidth &&
                   c.src.h == c.textureHeight;
  return !own;
}

// The texture's clear quads (see Sampling), when its map is of these pixels and its layout has
// alpha; null otherwise. Worked out for each copy: a few thousand tiles for the largest picture.
const uint8_t* clearQuadsOf(const Copy& c) {
  if (!c.opacity || c.format == SDL_PIXELFORMAT_RGB888) return nullptr;
  const OpacityMap& map = *c.opacity;
  if (map.width() != c.textureWidth || map.height() != c.textureHeight || !map.clearTiles()) {
    return nullptr;
  }
  const uint8_t* tiles = map.clearTiles();
  const int across = map.tilesAcross(), down = map.tilesDown();
  static thread_local std::vector<uint8_t> quads;
  quads.resize(static_cast<size_t>(across) * down);
  auto clear = [&](int tx, int ty) {
    return tx >= across || ty >= down || tiles[static_cast<size_t>(ty) * across + tx];
  };
  for (int ty = 0; ty < down; ++ty) {
    for (int tx = 0; tx < across; ++tx) {
      quads[static_cast<size_t>(ty) * across + tx] =
          clear(tx, ty) && clear(tx + 1, ty) && clear(tx, ty + 1) && clear(tx + 1, ty + 1);
    }
  }
  return quads.data();
}

bool modulates(const Copy& c) {
  return !(c.color.r == 255 && c.color.g == 255 && c.color.b == 255 && c.alpha == 255);
}

Op operationFor(const Copy& c, uint32_t turnedFormat) {
  if (c.blend == SDL_BLENDMODE_NONE) return Op::Replace;
  if (modulates(c)) return Op::Generated;
  if (turnedFormat == SDL_PIXELFORMAT_ARGB8888 && SDL_HasMMX()) return Op::Mmx;
  return Op::Packed;
}

template <uint32_t Format>
void drawAs(const Copy& c, SDL_Surface* target, const SDL_Rect* clip) {
  const int width = static_cast<int>(c.dst.w), height = static_cast<int>(c.dst.h);
  const int left = static_cast<int>(c.dst.x), top = static_cast<int>(c.dst.y);
  const SDL_FPoint center{c.dst.w / 2.0f, c.dst.h / 2.0f};

  // S: the texture's part stretched to width x height, as SDL's nearest stretch samples it.
  static thread_local std::vector<int> columns, rows;
  columns.resize(static_cast<size_t>(width));
  rows.resize(static_cast<size_t>(height));
  const uint32_t stepX = (static_cast<uint32_t>(c.src.w) << 16) / static_cast<uint32_t>(width);
  const uint32_t stepY = (static_cast<uint32_t>(c.src.h) << 16) / static_cast<uint32_t>(height);
  for (uint32_t i = 0, pos = stepX / 2; i < static_cast<uint32_t>(width); ++i, pos += stepX) {
    columns[i] = c.src.x + static_cast<int>(pos >> 16);
  }
  for (uint32_t i = 0, pos = stepY / 2; i < static_cast<uint32_t>(height); ++i, pos += stepY) {
    rows[i] = c.src.y + static_cast<int>(pos >> 16);
  }
  const uint32_t turnedFormat = turnsAStretchedCopy(c, width, height)
                                    ? static_cast<uint32_t>(SDL_PIXELFORMAT_ARGB8888)
                                    : Format;

  SDL_Rect box;
  double cangle, sangle;
  turnedBox(width, height, c.angle, center, &box, &cangle, &sangle);
  const bool flipX = (c.flip & SDL_FLIP_HORIZONTAL) != 0;
  const bool flipY = (c.flip & SDL_FLIP_VERTICAL) != 0;
  const auto* pixels = static_cast<const uint8_t*>(c.pixels);
  const bool stretched = width != c.src.w || height != c.src.h;
  const bool narrow = width < 32768 && height < 32768 && c.pitch < 32768 && c.textureWidth < 32768;
  // Only the unstretched four-pixel blends read the alphas.
  OpacityMap::OneColour oneColour;
  if (!stretched && narrow && c.opacity && c.opacity->oneColour() &&
      c.blend == SDL_BLENDMODE_BLEND && !modulates(c) && c.format != SDL_PIXELFORMAT_RGB888 &&
      c.opacity->width() == c.textureWidth && c.opacity->height() == c.textureHeight) {
    oneColour = c.opacity->oneColourOf(c.pixels, c.pitch);
  }
  const Sampling s{
      pixels,
      c.pitch,
      columns.data(),
      rows.data(),
      pixels + static_cast<size_t>(c.src.y) * c.pitch + static_cast<size_t>(c.src.x) * 4,
      c.color,
      c.alpha,
      modulates(c),
      stretched || c.blend == SDL_BLENDMODE_NONE ? nullptr : clearQuadsOf(c),
      c.opacity ? c.opacity->tilesAcross() : 0,
      c.textureWidth,
      c.src.x,
      c.src.y,
      narrow,
      oneColour.alphas ? oneColour.alphas + static_cast<size_t>(c.src.y) * c.textureWidth + c.src.x
                       : nullptr,
      oneColour.colour};

  // How a box row walks through S.
  int angle90 = static_cast<int>(c.angle / 90);
  const bool quarterTurns = angle90 == c.angle / 90;
  // Multiples of 90 degrees: whole rows and columns of S, flips folded into the steps, as
  // SDL's transformSurfaceRGBA90 walks them (in pixels: bpp is one column, pitch one row).
  int64_t startU = 0, startV = 0, rowU = 0, rowV = 0, stepU = 0, stepV = 0;
  int icos = 0, isin = 0, cx = 0, cy = 0;
  if (quarterTurns) {
    angle90 %= 4;
    if (angle90 < 0) angle90 += 4;
    const int64_t colU = flipX ? -1 : 1;  // bpp, in (column, row) units
    const int64_t pitchV = flipY ? -1 : 1;
    int64_t sincxU = 0, sincxV = 0, sincyU = 0, sincyV = 0;
    int signx = 1, signy = 1;
    switch (angle90) {
      case 0:
        sincxU = colU;
        sincyV = pitchV;
        sincyU = -width * sincxU;
        break;
      case 1:
        sincxV = -pitchV;
        sincyU = colU;
        sincyV = -sincxV * height;
        signy = -1;
        break;
      case 2:
        sincxU = -colU;
        sincyU = -width * sincxU;
        sincyV = -pitchV;
        signx = signy = -1;
        break;
      default:
        sincxV = pitchV;
        sincyV = -sincxV * height;
        sincyU = -colU;
        signx = -1;
        break;
    }
    if (flipX) signx = -signx;
    if (flipY) signy = -signy;
    startU = signx < 0 ? width - 1 : 0;
    startV = signy < 0 ? height - 1 : 0;
    stepU = sincxU;
    stepV = sincxV;
    rowU = sincyU + box.w * sincxU;
    rowV = sincyV + box.w * sincxV;
  } else {
    icos = static_cast<int>(cangle * 65536.0);
    isin = static_cast<int>(sangle * 65536.0);
    cx = static_cast<int>(center.x * 65536.0);
    cy = static_cast<int>(center.y * 65536.0);
  }
  auto walkOf = [&](int y) -> RowWalk {
    if (quarterTurns) {
      const int64_t u = startU + y * rowU, v = startV + y * rowV;
      return {u * kFixedOne + kFixedHalf, v * kFixedOne + kFixedHalf, stepU * kFixedOne,
              stepV * kFixedOne};
    }
    const double srcX = (box.x + 0 + 0.5 - center.x);
    const double srcY = (box.y + y + 0.5 - center.y);
    const int sdx = static_cast<int>((icos * srcX - isin * srcY) + cx - kFixedHalf);
    const int sdy = static_cast<int>((isin * srcX + icos * srcY) + cy - kFixedHalf);
    RowWalk walk{sdx, sdy, icos, isin};
    // SDL mirrors after stepping, w - 1 - (u >> 16); the same walk run backwards from the far
    // edge lands on the same pixels.
    if (flipX) walk = {(static_cast<int64_t>(width) << 16) - 1 - walk.u, walk.v, -walk.du, walk.dv};
    if (flipY)
      walk = {walk.u, (static_cast<int64_t>(height) << 16) - 1 - walk.v, walk.du, -walk.dv};
    return walk;
  };

  // The box on the target, clipped to it.
  const int boxLeft = left + box.x, boxTop = top + box.y;
  int x0 = std::max(boxLeft, 0), x1 = std::min(boxLeft + box.w, target->w);
  int y0 = std::max(boxTop, 0), y1 = std::min(boxTop + box.h, target->h);
  if (clip) {
    x0 = std::max(x0, clip->x);
    x1 = std::min(x1, clip->x + clip->w);
    y0 = std::max(y0, clip->y);
    y1 = std::min(y1, clip->y + clip->h);
  }
  if (x0 >= x1 || y0 >= y1) return;
  const Op op = operationFor(c, turnedFormat);
  const RowDrawer<Format> drawRowOf =
      stretched ? rowDrawerFor<Format, true>(op) : rowDrawerFor<Format, false>(op);
  // A turned picture's rows run across the texture's rows: drawn a band of rows at a time, a
  // stretch of columns across the whole band, the texture's lines read for one row are still
  // in the cache for the next. Each pixel is the same either way; only the order differs.
  constexpr int kBand = 16;
  constexpr int64_t kStretch = 64;
  struct Row {
    RowWalk walk;
    int64_t from, to;
    uint32_t* out;
  };
  Row band[kBand];
  for (int top = y0; top < y1; top += kBand) {
    int rowsInBand = 0;
    int64_t bandFrom = INT64_MAX, bandTo = INT64_MIN;
    for (int ty = top; ty < std::min(top + kBand, y1); ++ty) {
      const RowWalk walk = walkOf(ty - boxTop);
      int64_t from = x0 - boxLeft, to = x1 - boxLeft;
      narrowTo(walk.u, walk.du, static_cast<int64_t>(width) << 16, &from, &to);
      narrowTo(walk.v, walk.dv, static_cast<int64_t>(height) << 16, &from, &to);
      if (from >= to) continue;
      auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) +
                                              static_cast<size_t>(ty) * target->pitch) +
                  boxLeft;
      band[rowsInBand++] = Row{walk, from, to, out};
      bandFrom = std::min(bandFrom, from);
      bandTo = std::max(bandTo, to);
    }
    for (int64_t at = bandFrom; at < bandTo; at += kStretch) {
      for (int r = 0; r < rowsInBand; ++r) {
        const Row& row = band[r];
        const int64_t from = std::max(row.from, at), to = std::min(row.to, at + kStretch);
        if (from < to) drawRowOf(s, row.walk, from, to, row.out);
      }
    }
  }
}

}  // namespace

bool handles(const Copy& c, const SDL_Surface* target) {
#if !defined(__x86_64__)
  (void)c;
  (void)target;
  return false;
#else
  // A software window's surface (RGB888) has the target's layout; its fourth byte is not shown.
  if (!target || (target->format->format != SDL_PIXELFORMAT_ARGB8888 &&
                  target->format->format != SDL_PIXELFORMAT_RGB888)) {
    return false;
  }
  if (!isHandledLayout(c.format)) return false;
  if (c.blend != SDL_BLENDMODE_NONE && c.blend != SDL_BLENDMODE_BLEND) return false;
  if (c.src.x < 0 || c.src.y < 0 || c.src.w <= 0 || c.src.h <= 0 ||
      c.src.x + c.src.w > c.textureWidth || c.src.y + c.src.h > c.textureHeight) {
    return false;
  }
  // SDL's stretch refuses sizes past 65535; the renderer never asks for such.
  if (!(c.dst.w >= 1 && c.dst.h >= 1 && c.dst.w <= 65535 && c.dst.h <= 65535)) return false;
  if (!(std::fabs(c.dst.x) < 1e6f && std::fabs(c.dst.y) < 1e6f) || !std::isfinite(c.angle)) {
    return false;
  }
  return true;
#endif
}

void draw(const Copy& c, SDL_Surface* target, const SDL_Rect* clip) {
  switch (c.format) {
    case SDL_PIXELFORMAT_ABGR8888:
      drawAs<SDL_PIXELFORMAT_ABGR8888>(c, target, clip);
      break;
    case SDL_PIXELFORMAT_ARGB8888:
      drawAs<SDL_PIXELFORMAT_ARGB8888>(c, target, clip);
      break;
    case SDL_PIXELFORMAT_RGB888:
      drawAs<SDL_PIXELFORMAT_RGB888>(c, target, clip);
      break;
    default:
      break;
  }
}

}  // namespace engine::rotated_copy
