// Checks of property-list bytes made before libplist sees them, for the files that would crash or
// abort inside the library itself. Whatever they cannot make sense of they leave to the library,
// which checks the structure on its own.
#pragma once

#include <string>

#include "engine/data/Plist.h"

namespace engine {

enum class PlistPrescan {
  Clean,
  ZeroInKey,    // a binary dictionary key holds a zero byte
  Overlapping,  // binary objects share their bytes or their containers, as only a crafted file's do
  TooDeep,      // containers nest past kMaxPlistDepth (or, in a binary file, in a loop)
};

PlistPrescan prescanPlist(const std::string& bytes);

}  // namespace engine
