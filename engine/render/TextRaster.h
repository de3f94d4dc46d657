// Text drawn into a texture with SDL2_ttf: white glyphs on transparency, so the node showing
// them tints them with its colour.
#pragma once

#include <string>

#include "engine/render/Texture.h"

namespace engine {

// `utf8` in the font file's face `face` at `pointSize`. Null, with a log line, when the font
// cannot be opened or the text not drawn. Fonts stay open for the life of the process.
Texture* rasterizeText(const std::string& fontFile, int face, int pointSize,
                       const std::string& utf8);

}  // namespace engine
