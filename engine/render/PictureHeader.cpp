#include "engine/render/PictureHeader.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

// Reads at offsets from where the header starts; every read is checked, so a short file just
// ends the search.
class Bytes {
 public:
  explicit Bytes(SDL_RWops* stream) : stream_(stream), start_(SDL_RWtell(stream)) {}

  bool read(int64_t offset, void* into, size_t count) {
    if (start_ < 0 || offset < 0) return false;
    if (SDL_RWseek(stream_, start_ + offset, RW_SEEK_SET) < 0) return false;
    return SDL_RWread(stream_, into, 1, count) == count;
  }
  bool u8(int64_t offset, uint32_t* value) {
    uint8_t b = 0;
    if (!read(offset, &b, 1)) return false;
    *value = b;
    return true;
  }
  bool be16(int64_t offset, uint32_t* value) { return number(offset, 2, false, value); }
  bool be32(int64_t offset, uint32_t* value) { return number(offset, 4, false, value); }
  bool le16(int64_t offset, uint32_t* value) { return number(offset, 2, true, value); }
  bool le24(int64_t offset, uint32_t* value) { return number(offset, 3, true, value); }
  bool le32(int64_t offset, uint32_t* value) { return number(offset, 4, true, value); }
  bool startsWith(int64_t offset, const char* text) {
    const size_t n = std::strlen(text);
    char buffer[16] = {};
    return n <= sizeof buffer && read(offset, buffer, n) && std::memcmp(buffer, text, n) == 0;
  }

 private:
  bool number(int64_t offset, size_t count, bool littleEndian, uint32_t* value) {
    uint8_t b[4] = {};
    if (!read(offset, b, count)) return false;
    uint32_t v = 0;
    for (size_t i = 0; i < count; ++i) {
      v |= static_cast<uint32_t>(b[littleEndian ? i : count - 1 - i]) << (8 * i);
    }
    *value = v;
    return true;
  }

  SDL_RWops* stream_;
  int64_t start_;
};

std::optional<PictureHeader> sized(PictureKind kind, int64_t width, int64_t height) {
  if (width <= 0 || height <= 0) return std::nullopt;  // no size, or one decided later
  return PictureHeader{kind, width, height};
}

// Signature, then the IHDR chunk, which must come first.
std::optional<PictureHeader> png(Bytes& bytes) {
  uint32_t w = 0, h = 0;
  if (!bytes.startsWith(12, "IHDR") || !bytes.be32(16, &w) || !bytes.be32(20, &h)) return {};
  return sized(PictureKind::Png, w, h);
}

bool isJpegFrameMarker(uint32_t marker) {
  // SOF0..SOF15, less DHT (C4), JPG (C8) and DAC (CC), which share the range.
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Segments from after SOI to the first frame header; scan data (SOS) or the end before it means
// no size. Segments are walked by their lengths, so a megabyte of metadata costs a few reads.
std::optional<PictureHeader> jpeg(Bytes& bytes) {
  int64_t at = 2;
  for (int segments = 0; segments < 4096; ++segments) {
    uint32_t b = 0;
    if (!bytes.u8(at, &b) || b != 0xFF) return {};
    uint32_t marker = 0xFF;
    while (marker == 0xFF) {  // fill bytes
      if (!bytes.u8(++at, &marker)) return {};
    }
    ++at;
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;  // no length
    if (marker == 0xD9 || marker == 0xDA) return {};
    uint32_t length = 0;
    if (!bytes.be16(at, &length) || length < 2) return {};
    if (isJpegFrameMarker(marker)) {
      uint32_t h = 0, w = 0;
      if (length < 7 || !bytes.be16(at + 3, &h) || !bytes.be16(at + 5, &w)) return {};
      return sized(PictureKind::Jpeg, w, h);
    }
    at += length;
  }
  return {};
}

// The logical screen, then blocks up to the first image descriptor: decoders size their surface
// by one or the other, so both count.
std::optional<PictureHeader> gif(Bytes& bytes) {
  uint32_t screenW = 0, screenH = 0, flags = 0;
  if (!bytes.le16(6, &screenW) || !bytes.le16(8, &screenH) || !bytes.u8(10, &flags)) return {};
  int64_t at = 13;
  if (flags & 0x80) at += 3 * (int64_t{2} << (flags & 7));  // global colour table
  for (int blocks = 0; blocks < 65536; ++blocks) {
    uint32_t introducer = 0;
    if (!bytes.u8(at, &introducer)) return {};
    if (introducer == 0x2C) {
      uint32_t frameW = 0, frameH = 0;
      if (!bytes.le16(at + 5, &frameW) || !bytes.le16(at + 7, &frameH)) return {};
      if (frameW == 0 || frameH == 0) return {};
      return sized(PictureKind::Gif, std::max(screenW, frameW), std::max(screenH, frameH));
    }
    if (introducer != 0x21) return {};  // the trailer, or not a GIF block: no image
    at += 2;                            // introducer and label
    for (uint32_t size = 1; size != 0; at += size) {
      if (!bytes.u8(at++, &size)) return {};
    }
  }
  return {};
}

// The file header, then the size of the info header that says how wide its fields are.
std::optional<PictureHeader> bmp(Bytes& bytes) {
  uint32_t infoSize = 0;
  if (!bytes.le32(14, &infoSize)) return {};
  uint32_t w = 0, h = 0;
  if (infoSize == 12) {
    if (!bytes.le16(18, &w) || !bytes.le16(20, &h)) return {};
    return sized(PictureKind::Bmp, w, h);
  }
  if (infoSize < 16 || !bytes.le32(18, &w) || !bytes.le32(22, &h)) return {};
  // Signed: a negative height stores the rows top down; a negative width means nothing.
  const int64_t height = static_cast<int32_t>(h);
  return sized(PictureKind::Bmp, static_cast<int32_t>(w), height < 0 ? -height : height);
}

// RIFF container; the first chunk is the simple lossy or lossless bitstream, or the extended
// header with the canvas size.
std::optional<PictureHeader> webp(Bytes& bytes) {
  uint32_t a = 0, b = 0;
  if (bytes.startsWith(12, "VP8X")) {
    if (!bytes.le24(24, &a) || !bytes.le24(27, &b)) return {};
    return sized(PictureKind::Webp, int64_t{a} + 1, int64_t{b} + 1);
  }
  if (bytes.startsWith(12, "VP8L")) {
    uint32_t signature = 0;
    if (!bytes.u8(20, &signature) || signature != 0x2F || !bytes.le32(21, &a)) return {};
    return sized(PictureKind::Webp, (a & 0x3FFF) + 1, ((a >> 14) & 0x3FFF) + 1);
  }
  if (bytes.startsWith(12, "VP8 ")) {
    uint32_t start = 0;
    if (!bytes.le24(23, &start) || start != 0x2A019D) return {};
    if (!bytes.le16(26, &a) || !bytes.le16(28, &b)) return {};
    return sized(PictureKind::Webp, a & 0x3FFF, b & 0x3FFF);
  }
  return {};
}

}  // namespace

const char* nameOf(PictureKind kind) {
  switch (kind) {
    case PictureKind::Png:
      return "PNG";
    case PictureKind::Jpeg:
      return "JPEG";
    case PictureKind::Gif:
      return "GIF";
    case PictureKind::Bmp:
      return "BMP";
    case PictureKind::Webp:
      return "WebP";
  }
  return "?";
}

std::optional<PictureHeader> readPictureHeader(SDL_RWops* stream) {
  if (!stream) return std::nullopt;
  Bytes bytes(stream);
  if (bytes.startsWith(0, "\x89PNG\r\n\x1a\n")) return png(bytes);
  if (bytes.startsWith(0, "\xFF\xD8")) return jpeg(bytes);
  if (bytes.startsWith(0, "GIF87a") || bytes.startsWith(0, "GIF89a")) return gif(bytes);
  if (bytes.startsWith(0, "BM")) return bmp(bytes);
  if (bytes.startsWith(0, "RIFF") && bytes.startsWith(8, "WEBP")) return webp(bytes);
  return std::nullopt;
}

}  // namespace engine
