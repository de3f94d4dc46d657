/*
 * Turns a string into a texture in two steps: a process-wide cache supplies the font, then SDL_ttf
 * draws the text with it, and failure at either step gives null.
 */
#include "engine/render/TextRaster.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <tuple>

#include "engine/core/Log.h"

namespace engine {
namespace {

TTF_Font* openFont(const std::string& file, int size, int face) {
  // Never destroyed, so still reachable at exit.
  static auto& fonts = *new std::map<std::tuple<std::string, int, int>, TTF_Font*>();
  // Size is part of the key because an opened font carries its point size: one face at 12 and 24
  // takes two entries.
  const auto key = std::make_tuple(file, size, face);
  auto found = fonts.find(key);
  if (found != fonts.end()) return found->second;
  // Failing here returns before anything is stored, so the next call tries the start again.
  if (!TTF_WasInit() && TTF_Init() != 0) {
    log("label: cannot start the font engine (%s)", TTF_GetError());
    return nullptr;
  }
  TTF_Font* font = TTF_OpenFontIndex(file.c_str(), size, face);
  if (!font) log("label: cannot open font %s (%s)", file.c_str(), TTF_GetError());
  fonts[key] = font;  // a font that failed is not tried again, nor logged again
  return font;
}

}  // namespace

Texture* rasterizeText(const std::string& fontFile, int face, int pointSize,
                       const std::string& utf8) {
  TTF_Font* font = openFont(fontFile, pointSize, face);
  if (!font) return nullptr;
  // White keeps tinting exact: a colour channel of 200 gives 255 * 200 / 255 = 200.
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
  if (!surface) {
    log("label: cannot render \"%s\" (%s)", utf8.c_str(), TTF_GetError());
    return nullptr;
  }
  return Texture::createWithSurface(surface, "label:" + utf8);
}

}  // namespace engine
