/*
 * Turns a sheet's frame dictionary into checked rectangles; a bad frame is logged and skipped
 * without costing the others.
 */
#include "engine/scene/SheetFrames.h"

#include "engine/core/Log.h"

namespace engine {

std::vector<SheetFrame> readSheetFrames(const Value& sheet, float textureWidth, float textureHeight,
                                        const std::string& sheetPath) {
  std::vector<SheetFrame> frames;
  for (const auto& [name, f] : sheet["frames"].asDict()) {
    Rect rect(f["x"].asFloat(), f["y"].asFloat(), f["w"].asFloat(), f["h"].asFloat());
    // Written so that a number that is not finite fails too.
    const bool inside = rect.minX() >= 0 && rect.minY() >= 0 && rect.size.width >= 0 &&
                        rect.size.height >= 0 && rect.maxX() <= textureWidth &&
                        rect.maxY() <= textureHeight;
    if (!inside) {
      log("sprite sheet %s: frame %s lies outside its texture", sheetPath.c_str(), name.c_str());
      continue;
    }
    frames.push_back(SheetFrame{name, rect});
  }
  return frames;
}

}  // namespace engine
