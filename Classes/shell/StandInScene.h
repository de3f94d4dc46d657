// The first scene until the main menu exists: a title on the loading backdrop.
#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

class StandInScene : public engine::Layer {
 public:
  static engine::Scene* scene();
  bool init() override;
  const char* typeName() const override { return "StandInScene"; }
};
