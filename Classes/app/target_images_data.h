// The images each routed screen asks for while it is built, in the order it asks, so the loading
// screen (and every build through the route table) can have them decoded on worker threads first.
// A test builds every listed screen and checks its list; a screen without rows simply builds
// with its images decoded on the spot.
#pragma once

#include <cstddef>

#include "Classes/shell/TargetScenes.h"

namespace target_images {

struct TargetImage {
  TargetScenes target;
  const char* path;
};

extern const TargetImage kTargetImages[];
extern const size_t kTargetImageCount;

}  // namespace target_images
