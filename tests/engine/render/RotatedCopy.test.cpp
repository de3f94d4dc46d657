// Our turned copies against SDL's own software renderer drawing the same SDL_RenderCopyExF, byte
// for byte, onto both target layouts: pictures whose alpha changes from pixel to pixel (clear,
// opaque and translucent side by side in every run of four), pictures with wholly clear tiles
// beside translucent ones (passed over through the picture's opacity map), and pictures with rows
// shorter than a run of four.
#include "engine/render/RotatedCopy.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/OpacityMap.h"

namespace {

using engine::Color3B;
using engine::OpacityMap;
namespace rotated_copy = engine::rotated_copy;

constexpr int kTargetW = 96, kTargetH = 80;

using Pixel = std::function<SDL_Color(int, int)>;
using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

SurfacePtr makeSurface(int w, int h, Uint32 format, const Pixel& pixel) {
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format), &SDL_FreeSurface);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w; ++x) {
      const SDL_Color c = pixel(x, y);
      row[x] = SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a);
    }
  }
  return s;
}

// A target of many values in every channel, alpha included (blending writes alpha too).
SurfacePtr background(Uint32 format) {
  return makeSurface(kTargetW, kTargetH, format, [](int x, int y) {
    return SDL_Color{static_cast<Uint8>(x * 5 + y), static_cast<Uint8>(y * 3),
                     static_cast<Uint8>(x ^ y), static_cast<Uint8>(x * y)};
  });
}

// Alpha cycling 0, 255, 128, 0, 17, 254, 1 along rows and columns: every run of four mixes them.
SDL_Color mixedAlpha(int x, int y) {
  static const Uint8 kAlphas[] = {0, 255, 128, 0, 17, 254, 1};
  return SDL_Color{static_cast<Uint8>(x * 11 + 3), static_cast<Uint8>(y * 13),
                   static_cast<Uint8>(x * y + 40), kAlphas[(x * 3 + y * 2) % 7]};
}

// 16 x 16 tiles, three in seven wholly clear; the others translucent, opaque or mixed, with a clear
// border inside some so that runs end in the middle of a tile.
SDL_Color tilesWithHoles(int x, int y) {
  const int kind = ((x / 16) * 5 + (y / 16) * 3) % 7;
  SDL_Color c{static_cast<Uint8>(x * 4), static_cast<Uint8>(200 - y), static_cast<Uint8>(x + y), 0};
  if (kind == 1) c.a = 90;
  if (kind == 2) c.a = 255;
  if (kind == 3) c.a = (x % 16 < 3 || y % 16 > 12) ? 0 : static_cast<Uint8>(x * 9 + y);
  if (kind == 4) c = mixedAlpha(x, y);
  return c;
}

// One colour throughout, with the alpha of tilesWithHoles (a white glow).
SDL_Color glow(int x, int y) {
  return SDL_Color{255, 250, 245, tilesWithHoles(x, y).a};
}

struct Picture {
  const char* what;
  int w, h;
  Pixel pixel;
  SDL_Rect part;  // of the picture drawn (empty: all of it), as a sheet's frame
};

struct Drawn {
  std::vector<Uint32> ours, sdls;
};

// One copy drawn by SDL's software renderer and by ours, on the same background.
Drawn drawBothWays(SDL_Surface* texturePixels, const OpacityMap* map, const SDL_Rect& src,
                   Uint32 targetFormat, const SDL_FRect& dst, double angle, SDL_RendererFlip flip,
                   Uint8 alpha, Color3B colour) {
  Drawn out;
  SurfacePtr theirs = background(targetFormat);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(theirs.get());
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, texturePixels->format->format, SDL_TEXTUREACCESS_STREAMING,
                        texturePixels->w, texturePixels->h);
  SDL_UpdateTexture(texture, nullptr, texturePixels->pixels, texturePixels->pitch);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureAlphaMod(texture, alpha);
  SDL_SetTextureColorMod(texture, colour.r, colour.g, colour.b);
  SDL_RenderCopyExF(renderer, texture, &src, &dst, angle, nullptr, flip);
  SDL_RenderPresent(renderer);
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);

  SurfacePtr ours = background(targetFormat);
  rotated_copy::Copy copy;
  copy.pixels = texturePixels->pixels;
  copy.pitch = texturePixels->pitch;
  copy.format = texturePixels->format->format;
  copy.textureWidth = texturePixels->w;
  copy.textureHeight = texturePixels->h;
  copy.src = src;
  copy.dst = dst;
  copy.angle = angle;
  copy.flip = flip;
  copy.color = colour;
  copy.alpha = alpha;
  copy.opacity = map;
  EXPECT_TRUE(rotated_copy::handles(copy, ours.get()));
  rotated_copy::draw(copy, ours.get());

  // A window's RGB888 surface does not show its fourth byte, nor do we keep it as SDL does.
  const Uint32 shown = targetFormat == SDL_PIXELFORMAT_RGB888 ? 0x00ffffffu : 0xffffffffu;
  for (const SDL_Surface* s : {theirs.get(), ours.get()}) {
    std::vector<Uint32>& pixels = s == ours.get() ? out.ours : out.sdls;
    for (int y = 0; y < kTargetH; ++y) {
      const auto* row =
          reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
      for (int x = 0; x < kTargetW; ++x) pixels.push_back(row[x] & shown);
    }
  }
  return out;
}

TEST(RotatedCopy, MatchesSdlOverMixedAlphaClearTilesOneColourAndShortRowsOnBothTargetLayouts) {
#if !defined(__x86_64__)
  // Elsewhere the renderer leaves turned copies to SDL (rotated_copy::handles() says no).
  GTEST_SKIP() << "turned copies are the engine's own on x86-64 only";
#endif
  const SDL_Color kOneColour{200, 100, 50, 140};
  const Picture pictures[] = {
      {"alpha changing every pixel", 45, 37, &mixedAlpha, {}},
      {"clear tiles beside translucent and opaque ones", 80, 64, &tilesWithHoles, {}},
      {"one colour (its alphas read alone)", 80, 64, &glow, {}},
      {"a frame of a one-colour sheet", 80, 64, &glow, {13, 21, 50, 37}},
      {"a frame beside clear tiles", 80, 64, &tilesWithHoles, {13, 21, 50, 37}},
      {"one pixel", 1, 1, [&](int, int) { return kOneColour; }, {}},
      {"rows of three", 3, 9, &mixedAlpha, {}},
      {"one row of seven", 7, 1, &mixedAlpha, {}},
  };
  const Uint32 textureFormats[] = {SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_ARGB8888};
  const Uint32 targetFormats[] = {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888};
  const double angles[] = {0, 17.5, 90, 147, 180, 233.3, 270, -71};
  struct Modulation {
    const char* what;
    Uint8 alpha;
    Color3B colour;
  };
  const Modulation modulations[] = {
      {"unmodulated", 255, Color3B(255, 255, 255)},
      {"faded and tinted", 140, Color3B(200, 90, 255)},
  };
  for (const Picture& picture : pictures) {
    for (Uint32 textureFormat : textureFormats) {
      SurfacePtr pixels = makeSurface(picture.w, picture.h, textureFormat, picture.pixel);
      const OpacityMap map = OpacityMap::of(pixels.get());
      const SDL_Rect src = picture.part.w > 0 ? picture.part : SDL_Rect{0, 0, picture.w, picture.h};
      for (Uint32 targetFormat : targetFormats) {
        for (double angle : angles) {
          for (int flip = 0; flip < 4; ++flip) {
            // SDL draws a copy neither turned nor flipped as a plain copy (so does the renderer).
            if (angle == 0 && flip == 0) continue;
            for (const Modulation& m : modulations) {
              // Between pixels, some of the picture over the target's edges.
              const SDL_FRect dst{kTargetW / 2.0f - src.w / 2.0f + 0.3f + flip * 7.0f,
                                  kTargetH / 2.0f - src.h / 2.0f - 0.6f, static_cast<float>(src.w),
                                  static_cast<float>(src.h)};
              const Drawn d = drawBothWays(pixels.get(), &map, src, targetFormat, dst, angle,
                                           static_cast<SDL_RendererFlip>(flip), m.alpha, m.colour);
              size_t differing = 0;
              for (size_t i = 0; i < d.ours.size(); ++i) differing += d.ours[i] != d.sdls[i];
              EXPECT_EQ(differing, 0u)
                  << picture.what << ", " << SDL_GetPixelFormatName(textureFormat) << " onto "
                  << SDL_GetPixelFormatName(targetFormat) << ", " << angle << " degrees, flip "
                  << flip << ", " << m.what;
            }
          }
        }
      }
    }
  }
}

}  // namespace
