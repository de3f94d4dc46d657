// What a picture file says about itself before any of it is decoded: its kind and the size it
// claims. Decoders allocate by that claim, so it is checked first (PictureLimits.h); a kind we
// cannot read the size of is not decoded at all.
#pragma once

#include <cstdint>
#include <optional>

struct SDL_RWops;

namespace engine {

enum class PictureKind { Png, Jpeg, Gif, Bmp, Webp };

const char* nameOf(PictureKind kind);

struct PictureHeader {
  PictureKind kind = PictureKind::Png;
  // As claimed; 64 bits, since some formats claim up to 2^32 - 1 on a side.
  int64_t width = 0;
  int64_t height = 0;
};

// Reads the header from the stream's current position onwards (the stream is left wherever the
// reading stopped). Nothing when the bytes are not one of the kinds above, or when the header is
// cut short or names no size. For GIF the larger of the screen and the first frame on each side.
std::optional<PictureHeader> readPictureHeader(SDL_RWops* stream);

}  // namespace engine
