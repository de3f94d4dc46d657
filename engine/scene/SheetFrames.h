// The frame table of a sprite sheet's property list (format: engine/FORMATS.md), read apart from
// any texture so that every file the cache loads goes through one checked reader.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Types.h"
#include "engine/data/Value.h"

namespace engine {

struct SheetFrame {
  std::string name;
  Rect rect;  // in texture pixels, origin top-left
};

// The frames of `sheet` in file order. A frame that does not lie inside a texture of the given
// size is left out with one log line naming it and `sheetPath`.
std::vector<SheetFrame> readSheetFrames(const Value& sheet, float textureWidth, float textureHeight,
                                        const std::string& sheetPath);

}  // namespace engine
