// Sprite sheets: the property list and the frame table read from it, against a texture whose
// size the input's first two bytes choose. Every frame answered must lie inside the texture,
// since the renderer copies exactly that rectangle out of it.
#include "engine/scene/SheetFrames.h"

#include <cmath>
#include <optional>

#include "engine/data/Plist.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::silenceLog();
  if (size < 2) return 0;
  const float width = static_cast<float>(data[0]) * 8;
  const float height = static_cast<float>(data[1]) * 8;
  const std::optional<engine::Value> sheet =
      engine::parsePlist(fuzz_support::bytesOf(data + 2, size - 2), "fuzz");
  if (!sheet) return 0;
  for (const engine::SheetFrame& frame : engine::readSheetFrames(*sheet, width, height, "fuzz")) {
    const engine::Rect& r = frame.rect;
    const bool finite = std::isfinite(r.minX()) && std::isfinite(r.minY()) &&
                        std::isfinite(r.size.width) && std::isfinite(r.size.height);
    if (!finite) fuzz_support::fail("a frame with a rectangle that is not finite");
    if (r.minX() < 0 || r.minY() < 0 || r.size.width < 0 || r.size.height < 0) {
      fuzz_support::fail("a frame reaching before the texture's first pixel");
    }
    if (r.maxX() > width || r.maxY() > height) fuzz_support::fail("a frame past the texture");
  }
  return 0;
}
