#include "engine/render/BmpFile.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace engine::bmp_file {
namespace {

void put16(uint8_t*& at, uint32_t v) {
  *at++ = static_cast<uint8_t>(v);
  *at++ = static_cast<uint8_t>(v >> 8);
}

void put32(uint8_t*& at, uint32_t v) {
  put16(at, v & 0xffff);
  put16(at, v >> 16);
}

}  // namespace

bool reads(const SDL_Surface* surface) {
  const uint32_t format = surface ? surface->format->format : 0;
  return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
}

bool writeFrom(const SDL_Surface* surface, const std::string& path) {
  if (!reads(surface) || surface->w <= 0 || surface->h <= 0) return false;
  const uint32_t w = static_cast<uint32_t>(surface->w), h = static_cast<uint32_t>(surface->h);
  const uint32_t rowBytes = (w * 3 + 3) & ~3u;  // rows padded to four bytes
  constexpr uint32_t kHeaders = 14 + 40;
  std::vector<uint8_t> file(kHeaders + static_cast<size_t>(rowBytes) * h);
  uint8_t* at = file.data();
  // File header, then the BITMAPINFOHEADER: bottom-up rows, uncompressed, no palette.
  *at++ = 'B';
  *at++ = 'M';
  put32(at, static_cast<uint32_t>(file.size()));
  put32(at, 0);
  put32(at, kHeaders);
  put32(at, 40);
  put32(at, w);
  put32(at, h);
  put16(at, 1);
  put16(at, 24);
  put32(at, 0);
  put32(at, rowBytes * h);
  put32(at, 0);
  put32(at, 0);
  put32(at, 0);
  put32(at, 0);
  for (uint32_t y = 0; y < h; ++y) {
    const auto* in =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                          static_cast<size_t>(h - 1 - y) * surface->pitch);
    uint8_t* out = file.data() + kHeaders + static_cast<size_t>(y) * rowBytes;
    for (uint32_t x = 0; x < w; ++x) {
      const uint32_t p = in[x];
      out[3 * x] = static_cast<uint8_t>(p);
      out[3 * x + 1] = static_cast<uint8_t>(p >> 8);
      out[3 * x + 2] = static_cast<uint8_t>(p >> 16);
    }
  }
  // Written beside the path and renamed into place: a failed write (a full disk) leaves no half
  // picture, and whatever was at the path stays as it was.
  const std::string part = path + ".part";
  FILE* f = std::fopen(part.c_str(), "wb");
  if (!f) return false;
  const bool written = std::fwrite(file.data(), 1, file.size(), f) == file.size();
  const bool closed = std::fclose(f) == 0;
  if (written && closed && std::rename(part.c_str(), path.c_str()) == 0) return true;
  std::remove(part.c_str());
  return false;
}

}  // namespace engine::bmp_file
