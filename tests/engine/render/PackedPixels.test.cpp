// Pixels decoded ahead are held run-length packed: unpacked, whole or a band of rows at a time,
// they are the surface's pixels bit for bit, in every layout packing takes; pictures it would not
// make smaller, and layouts it cannot take, are left as they are.
#include "engine/render/PackedPixels.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace {

using PixelAt = std::function<uint32_t(int x, int y)>;

SDL_Surface* surfaceOf(int w, int h, uint32_t format, const PixelAt& at) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w; ++x) row[x] = at(x, y);
  }
  return s;
}

std::vector<uint32_t> rowsOf(const SDL_Surface* s, int first, int count) {
  std::vector<uint32_t> out;
  for (int y = first; y < first + count; ++y) {
    const auto* row =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    out.insert(out.end(), row, row + s->w);
  }
  return out;
}

struct Case {
  const char* what;
  int w, h;
  PixelAt at;
};

// Flat art as the game's is: clear space, one-colour areas, short runs and single pixels between,
// rows ending in a run or in single pixels.
const Case kPackable[] = {
    {"all clear", 37, 5, [](int, int) { return 0u; }},
    {"one column among clear", 9, 40, [](int x, int y) { return x == 4 ? 0x80ff0000u + y : 0u; }},
    {"runs of every length up to 5, clear, then single pixels to the row's end", 64, 30,
     [](int x, int y) {
       if (x >= 60) return static_cast<uint32_t>(x + y) << 24 | 0x00abcdefu;
       if (x >= 24) return 0u;
       const int run = 1 + (y + x / 6) % 5;
       return x % 6 < run ? 0xff336699u : static_cast<uint32_t>(x) << 24 | 0x00abcdefu;
     }},
    {"a disc over clear, its rim translucent", 64, 48,
     [](int x, int y) {
       const int d = (x - 30) * (x - 30) + (y - 20) * (y - 20);
       return d < 200 ? 0xff10e020u : d < 260 ? static_cast<uint32_t>(d) << 24 | 0x10e020u : 0u;
     }},
};

TEST(PackedPixelsTest, UnpacksToTheSamePixelsWholeAndInBands) {
  for (uint32_t format :
       {SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
    for (const Case& c : kPackable) {
      SCOPED_TRACE(std::string(c.what) + ", " + SDL_GetPixelFormatName(format));
      SDL_Surface* s = surfaceOf(c.w, c.h, format, c.at);
      const engine::PackedPixels packed = engine::PackedPixels::of(s);
      ASSERT_FALSE(packed.empty());
      EXPECT_EQ(packed.width(), c.w);
      EXPECT_EQ(packed.height(), c.h);
      EXPECT_EQ(packed.format(), format);
      EXPECT_LT(packed.bytes(), static_cast<size_t>(c.w) * c.h * 4 * 3 / 4);
      SDL_Surface* whole = packed.unpack();
      ASSERT_NE(whole, nullptr);
      EXPECT_EQ(whole->format->format, format);
      EXPECT_EQ(rowsOf(whole, 0, c.h), rowsOf(s, 0, c.h));
      // A band into a buffer wider than a row, as a renderer's surface may be.
      const int first = c.h / 3, count = c.h / 2;
      const int pitch = (c.w + 3) * 4;
      std::vector<uint32_t> band(static_cast<size_t>(pitch / 4) * count, 0x12345678u);
      packed.unpackRows(first, count, band.data(), pitch);
      for (int y = 0; y < count; ++y) {
        const std::vector<uint32_t> want = rowsOf(s, first + y, 1);
        const std::vector<uint32_t> got(band.begin() + y * (pitch / 4),
                                        band.begin() + y * (pitch / 4) + c.w);
        EXPECT_EQ(got, want) << "row " << first + y;
        EXPECT_EQ(band[static_cast<size_t>(y * (pitch / 4) + c.w)], 0x12345678u)
            << "wrote past the row";
      }
      SDL_FreeSurface(whole);
      SDL_FreeSurface(s);
    }
  }
}

TEST(PackedPixelsTest, LeavesAsTheyArePicturesItWouldNotMakeSmallerAndLayoutsItCannotTake) {
  // Every pixel differs from the next, as in a photograph's noise.
  SDL_Surface* noisy = surfaceOf(64, 16, SDL_PIXELFORMAT_ARGB8888, [](int x, int y) {
    return static_cast<uint32_t>(x * 2654435761u + y * 40503u);
  });
  EXPECT_TRUE(engine::PackedPixels::of(noisy).empty());
  SDL_FreeSurface(noisy);
  // One pixel a row: a token costs more than the pixel.
  SDL_Surface* narrow = surfaceOf(1, 40, SDL_PIXELFORMAT_ARGB8888, [](int, int) { return 0u; });
  EXPECT_TRUE(engine::PackedPixels::of(narrow).empty());
  SDL_FreeSurface(narrow);
  SDL_Surface* rgb24 = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 24, SDL_PIXELFORMAT_RGB24);
  EXPECT_TRUE(engine::PackedPixels::of(rgb24).empty());
  SDL_FreeSurface(rgb24);
  SDL_Surface* keyed = surfaceOf(16, 16, SDL_PIXELFORMAT_ARGB8888, [](int, int) { return 0u; });
  SDL_SetColorKey(keyed, SDL_TRUE, 0);
  EXPECT_TRUE(engine::PackedPixels::of(keyed).empty());
  SDL_FreeSurface(keyed);
  EXPECT_TRUE(engine::PackedPixels::of(nullptr).empty());
}

}  // namespace
