// The routing table of the loading screen: one row per target that has a screen.
#include "Classes/flashcard/BigAndSmallFlashcardLayer.h"
#include "Classes/menu/VXMainScene.h"
#include "Classes/shell/TargetScenes.h"

namespace {

struct Route {
  TargetScenes target;
  engine::Scene* (*build)();
};

constexpr Route kRoutes[] = {
    // target            scene factory
    {kTargetMainMenu, &VXMainScene::scene},
    {kTargetFlashcards, &BigAndSmallFlashcardLayer::scene},
};

}  // namespace

engine::Scene* buildTargetScene(TargetScenes target) {
  for (const Route& route : kRoutes) {
    if (route.target == target) return route.build();
  }
  return nullptr;
}
