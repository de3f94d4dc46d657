// The parents' page: one picture and a back button to a new main menu.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

class StudyTargetLayer : public engine::Layer {
 public:
  static StudyTargetLayer* create();
  static engine::Scene* scene();

  ~StudyTargetLayer() override;
  bool init() override;
  // Straight back to a new main menu, silently (the back button clicks).
  void keyBackClicked() override;
  const char* typeName() const override { return "StudyTargetLayer"; }

  void backButtonClicked();

 private:
  void replaceWithMainMenu();
};
