// The main menu's panel layout file, read by the menu's own reader from a file holding the input.
#include "Classes/menu/MenuPanelLayout.h"

#include <cstdint>

#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::silenceLog();
  static fuzz_support::MemoryFile file;
  for (const PanelSpriteEntry& entry : readMenuPanelLayout(file.hold(data, size))) {
    // What the menu does with an entry: a frame name looked up and numbers used as they are.
    (void)entry.frameName.size();
    (void)(int64_t{entry.x} + entry.y + entry.z + entry.tag);
  }
  return 0;
}
