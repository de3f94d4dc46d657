// The parents' page: one picture and a back button to a new main menu.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/ImagePrefetch.h"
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
  // The pictures its build asks for: the main menu builds it at the parents' button's tap.
  static const std::vector<std::string>& images();

  void backButtonClicked();

 private:
  void replaceWithMainMenu();

  engine::ImagePrefetch ahead;  // the main menu both ways back build at once
};
