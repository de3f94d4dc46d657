/*
 * Holds one process-wide design size, 1280 by 768 until set.
 */
#include "engine/scene/StageSize.h"

namespace engine {
namespace {
Size gDesignSize{1280, 768};
}

Size stageDesignSize() {
  return gDesignSize;
}

void setStageDesignSize(Size size) {
  gDesignSize = size;
}

}  // namespace engine
