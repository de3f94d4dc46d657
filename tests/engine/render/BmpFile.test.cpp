// Screenshots written straight from the drawing surface are the files SDL_SaveBMP writes.
#include "engine/render/BmpFile.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// A file that cannot be opened gives an empty result rather than an error; the check for a
// leftover .part file relies on this.
std::vector<char> fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The process id keeps parallel runs of the tests from overwriting each other's files, and the
// name keeps the files of one run apart.
std::string tempPath(const char* name) {
  return "/tmp/opposites-bmp-" + std::to_string(getpid()) + "-" + name + ".bmp";
}

// What the renderer wrote before: the pixels read back as RGB24, saved by SDL.
std::vector<char> sdlFile(SDL_Surface* surface) {
  const std::string path = tempPath("sdl");
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB24, 0);
  EXPECT_EQ(SDL_SaveBMP(rgb, path.c_str()), 0);
  SDL_FreeSurface(rgb);
  std::vector<char> bytes = fileBytes(path);
  std::remove(path.c_str());
  return bytes;
}

TEST(BmpFileTest, WritesTheBytesSdlWritesInBothLayoutsAndPaddedRows) {
  // Widths whose rows need 0, 1, 2 and 3 bytes of padding.
  for (uint32_t format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
    // Rows are padded to a multiple of 4 bytes at 3 bytes a pixel: width 4 makes 12 bytes and
    // needs none, 5 makes 15 and needs 1, 6 makes 18 and needs 2, 7 makes 21 and needs 3.
    for (int w : {4, 5, 6, 7}) {
      SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, 3, 32, format);
      ASSERT_NE(s, nullptr);
      for (int y = 0; y < s->h; ++y) {
        // The pitch is in bytes, hence the step through Uint8. Each channel gets its own pattern
        // so that swapped channels or rows show: x 1, y 2 gives red 40, green 180, blue 51. No
        // value exceeds 255, so none spills into its neighbour.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x)
          row[x] = 0x80000000u | (x * 40) << 16 | (y * 90) << 8 | (x + y) * 17;
      }
      const std::string path = tempPath("own");
      ASSERT_TRUE(engine::bmp_file::writeFrom(s, path));
      EXPECT_EQ(fileBytes(path), sdlFile(s))
          << SDL_GetPixelFormatName(format) << ", " << w << " wide";
      std::remove(path.c_str());
      SDL_FreeSurface(s);
    }
  }
}

TEST(BmpFileTest, AFileThatCannotBeWrittenWholeFailsAndLeavesTheOldOne) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  EXPECT_FALSE(engine::bmp_file::writeFrom(s, "/nonexistent-folder/shot.bmp"));
  const std::string path = tempPath("full");
  {
    std::ofstream old(path);
    old << "the last screenshot";
  }
  // The disk fills up after 4 KiB (the picture is 12 KiB): writes fail, as on a full disk.
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  // By default this signal kills a process that writes past its file size limit. Ignored, it
  // leaves the write to fail with an error.
  void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = before;
  // Only the soft limit is lowered; the hard one stays, so the old value can be restored without
  // privileges.
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  // The result is checked only after limit and handler are restored, so that they are put back
  // whatever it is and the test's own output is not cut short.
  const bool written = engine::bmp_file::writeFrom(s, path);
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(written);
  const std::vector<char> left = fileBytes(path);
  EXPECT_EQ(std::string(left.begin(), left.end()), "the last screenshot");
  EXPECT_TRUE(fileBytes(path + ".part").empty()) << "a half-written picture was left behind";
  std::remove(path.c_str());
  SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 24, SDL_PIXELFORMAT_RGB24);
  EXPECT_FALSE(engine::bmp_file::writeFrom(rgb, tempPath("rgb24")));  // a layout it does not read
  SDL_FreeSurface(rgb);
  SDL_FreeSurface(s);
}

}  // namespace
