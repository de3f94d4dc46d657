// Where an image counts as opaque: exact for the whole image, conservative for parts of it.
#include "engine/render/OpacityMap.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

// A w x h ARGB surface, opaque except for one pixel of the given alpha.
SDL_Surface* opaqueWithOnePixel(int w, int h, int px, int py, Uint8 alpha) {
  // The caller owns the returned surface and must free it. SDL_FillRect writes the value without
  // blending, so the odd pixel gets exactly `alpha`; passing 255 gives a wholly opaque image.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 20, 30, 255));
  SDL_Rect one{px, py, 1, 1};
  SDL_FillRect(s, &one, SDL_MapRGBA(s->format, 10, 20, 30, alpha));
  return s;
}

struct RectCase {
  const char* what;
  int x, y, w, h;
  bool opaque;
};

TEST(OpacityMap, PartsAwayFromATranslucentPixelAreOpaqueAndPartsNearItAreNot) {
  // 100 x 60, translucent pixel at (50, 30): inside the tile spanning x 48..63, y 16..31.
  SDL_Surface* s = opaqueWithOnePixel(100, 60, 50, 30, 254);
  // The surface is freed before the map is asked anything, so the answers below must come from
  // what `of` recorded, not from the pixels.
  const engine::OpacityMap map = engine::OpacityMap::of(s);
  SDL_FreeSurface(s);
  EXPECT_FALSE(map.wholeImage());
  // The first two rectangles stop exactly at the tile's edges: 0 + 48 ends before x 48, and 64 +
  // 36 = 100 ends at the image's right edge. By contrast 90 + 11 = 101 is one pixel too far, which
  // must answer false even though the pixels inside are opaque.
  const RectCase cases[] = {
      {"left part, clear of the pixel's tile", 0, 0, 48, 60, true},
      {"right part, clear of the pixel's tile", 64, 0, 36, 60, true},
      {"the pixel itself", 50, 30, 1, 1, false},
      {"the pixel's tile but not the pixel (unsure: not opaque)", 48, 16, 2, 2, false},
      {"the whole image", 0, 0, 100, 60, false},
      {"reaching past the right edge", 90, 0, 11, 10, false},
      {"starting left of the image", -1, 0, 5, 5, false},
      {"empty", 0, 0, 0, 5, false},
  };
  for (const RectCase& c : cases) {
    EXPECT_EQ(map.covers(c.x, c.y, c.w, c.h), c.opaque) << c.what;
  }
}

TEST(OpacityMap, WholeImagesByTheirPixelsOrTheirFormat) {
  struct Case {
    const char* what;
    SDL_Surface* surface;
    bool opaque;
  };
  // Each pixel has alpha 255 but matches the colour key, so SDL would draw none of them; a map
  // reading alpha alone would wrongly call this image opaque.
  SDL_Surface* keyed = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(keyed, nullptr, SDL_MapRGBA(keyed->format, 1, 2, 3, 255));
  SDL_SetColorKey(keyed, SDL_TRUE, SDL_MapRGBA(keyed->format, 1, 2, 3, 255));
  // At 33 x 17 the last column and the last row of 16-pixel tiles are one pixel wide and high, so
  // the 254 at (32, 16) sits alone in the corner tile and is missed if partial tiles are skipped.
  const Case cases[] = {
      {"every pixel at 255", opaqueWithOnePixel(33, 17, 0, 0, 255), true},
      {"one pixel at 254", opaqueWithOnePixel(33, 17, 32, 16, 254), false},
      {"no alpha channel", SDL_CreateRGBSurfaceWithFormat(0, 9, 9, 24, SDL_PIXELFORMAT_RGB24),
       true},
      {"a colour key", keyed, false},
  };
  for (const Case& c : cases) {
    const engine::OpacityMap map = engine::OpacityMap::of(c.surface);
    EXPECT_EQ(map.wholeImage(), c.opaque) << c.what;
    EXPECT_EQ(map.covers(0, 0, c.surface->w, c.surface->h), c.opaque) << c.what;
    SDL_FreeSurface(c.surface);
  }
  EXPECT_FALSE(engine::OpacityMap().covers(0, 0, 1, 1)) << "an empty map knows nothing opaque";
}

TEST(OpacityMap, BlackVeilsAreKnownWhateverTheirAlpha) {
  struct Case {
    const char* what;
    SDL_Color pixel;
    SDL_Color onePixel;
    bool black;
  };
  // The odd pixel is written at (19, 19), outside the first 16 x 16 tile, and a single step of
  // blue there is enough to lose the answer. The grey case shows that equal channels are not taken
  // for black.
  const Case cases[] = {
      {"black at alpha 150", {0, 0, 0, 150}, {0, 0, 0, 150}, true},
      {"black, one pixel clear", {0, 0, 0, 150}, {0, 0, 0, 0}, true},
      {"one pixel of dark blue", {0, 0, 0, 150}, {0, 0, 1, 150}, false},
      {"grey", {40, 40, 40, 255}, {40, 40, 40, 255}, false},
  };
  for (const Case& c : cases) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 20, 20, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.pixel.r, c.pixel.g, c.pixel.b, c.pixel.a));
    SDL_Rect one{19, 19, 1, 1};
    SDL_FillRect(s, &one,
                 SDL_MapRGBA(s->format, c.onePixel.r, c.onePixel.g, c.onePixel.b, c.onePixel.a));
    EXPECT_EQ(engine::OpacityMap::of(s).allBlack(), c.black) << c.what;
    SDL_FreeSurface(s);
  }
}

TEST(OpacityMap, ClearTilesAreThoseWithEveryPixelAtAlphaZero) {
  // 40 x 20 (tiles 16 wide, the last column of tiles 8 wide, the second row 4 high), clear but
  // for one pixel of alpha 1 at (20, 3) and an opaque pixel at (39, 19).
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 20, 32, SDL_PIXELFORMAT_RGBA32);
  // Colour stays non-zero under alpha 0, so a tile has to be found clear by its alpha and not by
  // its pixels being zero.
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 100, 50, 0));
  SDL_Rect faint{20, 3, 1, 1}, opaque{39, 19, 1, 1};
  SDL_FillRect(s, &faint, SDL_MapRGBA(s->format, 200, 100, 50, 1));
  SDL_FillRect(s, &opaque, SDL_MapRGBA(s->format, 200, 100, 50, 255));
  const engine::OpacityMap map = engine::OpacityMap::of(s);
  SDL_FreeSurface(s);
  // These three are ASSERTs because the loop below reads six entries through the pointer, which
  // needs a real array of 3 x 2 tiles.
  ASSERT_NE(map.clearTiles(), nullptr);
  ASSERT_EQ(map.tilesAcross(), 3);
  ASSERT_EQ(map.tilesDown(), 2);
  // Entries run row by row: (20, 3) is in column 20 / 16 = 1 of row 0, index 1; (39, 19) is in
  // column 2 of row 1, index 1 * 3 + 2 = 5.
  const uint8_t expected[] = {1, 0, 1, 1, 1, 0};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(map.clearTiles()[i], expected[i]) << "tile " << i;

  // With no clear tile the map gives null rather than an array of zeros. The keyed image gives
  // null too, although its alphas are all zero.
  SDL_Surface* translucent = SDL_CreateRGBSurfaceWithFormat(0, 20, 20, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(translucent, nullptr, SDL_MapRGBA(translucent->format, 1, 2, 3, 40));
  SDL_Surface* keyed = SDL_CreateRGBSurfaceWithFormat(0, 20, 20, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(keyed, nullptr, SDL_MapRGBA(keyed->format, 1, 2, 3, 0));
  SDL_SetColorKey(keyed, SDL_TRUE, SDL_MapRGBA(keyed->format, 1, 2, 3, 0));
  for (SDL_Surface* none : {translucent, keyed}) {
    EXPECT_EQ(engine::OpacityMap::of(none).clearTiles(), nullptr);
    SDL_FreeSurface(none);
  }
}

TEST(OpacityMap, OneColourImagesGiveTheirAlphasAndColour) {
  // 37 x 3: rows of two runs of sixteen and five left over. (oddX, oddY) has red `oddRed`.
  constexpr int kW = 37, kH = 3;
  auto image = [](Uint8 oddRed, int oddX, int oddY) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < kH; ++y) {
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
      for (int x = 0; x < kW; ++x) {
        const Uint8 red = x == oddX && y == oddY ? oddRed : 255;
        // The largest alpha is 36 * 7 + 2 = 254, so the cast never wraps, and (0, 0) is the one
        // pixel with alpha 0.
        row[x] = SDL_MapRGBA(s->format, red, 250, 245, static_cast<Uint8>(x * 7 + y));
      }
    }
    return s;
  };
  SDL_Surface* glow = image(255, 0, 0);
  const engine::OpacityMap map = engine::OpacityMap::of(glow);
  ASSERT_TRUE(map.oneColour());
  // The map is const yet remembers being asked: the first call gives null and the second makes the
  // alphas, so the order of these two calls matters.
  EXPECT_EQ(map.oneColourOf(glow->pixels, glow->pitch).alphas, nullptr) << "not at the first ask";
  const engine::OpacityMap::OneColour one = map.oneColourOf(glow->pixels, glow->pitch);
  ASSERT_NE(one.alphas, nullptr);
  EXPECT_EQ(one.colour, 0xfffaf5u);
  // The alphas are packed kW to a row without the surface's pitch: entry 40 is x 3, y 1, so 3 * 7
  // + 1 = 22.
  for (int i = 0; i < kW * kH; ++i) {
    EXPECT_EQ(one.alphas[i], static_cast<Uint8>((i % kW) * 7 + i / kW)) << "pixel " << i;
  }
  EXPECT_EQ(map.oneColourOf(glow->pixels, glow->pitch).alphas, one.alphas) << "made once";

  // A clear pixel's colour does not count; a shown one of another colour does, in the map and
  // in the pixels a copy hands over (made from the pixels drawn), in a run of sixteen or after.
  SDL_Surface* clearOdd = image(0, 3, 2);
  // Pitch counts bytes, so the row is found through a Uint8 pointer before indexing pixels. The
  // mask clears the alpha byte of (3, 2) and keeps its odd red of 0.
  reinterpret_cast<Uint32*>(static_cast<Uint8*>(clearOdd->pixels) + 2 * clearOdd->pitch)[3] &=
      0x00ffffffu;
  reinterpret_cast<Uint32*>(clearOdd->pixels)[0] = 0x00123456u;
  EXPECT_TRUE(engine::OpacityMap::of(clearOdd).oneColour());
  SDL_FreeSurface(clearOdd);
  // x 20 lies in the second run of sixteen (16 to 31) and x 35 in the five left over (32 to 36).
  // Both have non-zero alpha in row 1, so a red of 254 instead of 255 counts.
  for (int oddX : {20, 35}) {
    SDL_Surface* shownOdd = image(254, oddX, 1);
    EXPECT_FALSE(engine::OpacityMap::of(shownOdd).oneColour());
    const engine::OpacityMap drawnOther = engine::OpacityMap::of(glow);
    // The first ask gives null for any pixels, so it is the second that shows the odd colour being
    // refused.
    for (int ask = 0; ask < 2; ++ask) {
      EXPECT_EQ(drawnOther.oneColourOf(shownOdd->pixels, shownOdd->pitch).alphas, nullptr)
          << "odd pixel at " << oddX;
    }
    SDL_FreeSurface(shownOdd);
  }
  SDL_FreeSurface(glow);
}

}  // namespace
