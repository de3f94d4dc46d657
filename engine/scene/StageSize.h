// The design size that full-stage nodes (scenes, layers, colour layers) take as their content
// size. The director sets it with the design resolution; nodes below the director read it here.
#pragma once

#include "engine/core/Types.h"

namespace engine {

Size stageDesignSize();
void setStageDesignSize(Size size);

}  // namespace engine
