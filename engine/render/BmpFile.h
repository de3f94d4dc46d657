// Screenshots as 24-bit BMP files, written straight from a 32-bit drawing surface: the bytes
// SDL_SaveBMP writes for the same picture, without its two whole-picture conversions first.
#pragma once

#include <SDL.h>

#include <string>

namespace engine::bmp_file {

// Whether `surface` has a layout writeFrom() reads (32-bit, blue in the lowest byte).
bool reads(const SDL_Surface* surface);
// Writes the surface's pixels, alpha left out, as `path`. False when the file cannot be written
// whole; then nothing new is left behind and what was at `path` stays.
bool writeFrom(const SDL_Surface* surface, const std::string& path);

}  // namespace engine::bmp_file
