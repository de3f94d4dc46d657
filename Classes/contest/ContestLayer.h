// What the three contests' layers do alike as engine layers: they take single touches at
// priority 0 without swallowing them and answer only the touch's beginning; the device back key
// leaves through the loading screen; leaving the stage stops the music. Each contest adds its
// build, its entry and its touch rules.
#pragma once

#include "engine/scene/Layer.h"

namespace contest {

class ContestLayer : public engine::Layer {
 public:
  // Stops the background music, then the layer's own leave step (which takes its touch handler
  // off the dispatcher).
  void onExit() override;
  void touchMoved(engine::Touch* touch) override;  // nothing
  void touchEnded(engine::Touch* touch) override;  // nothing
  void registerWithTouchDispatcher() override;
  void keyBackClicked() override;
};

}  // namespace contest
