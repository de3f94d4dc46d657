// The route table: the one place that names every screen. The loading screen and every direct
// replace by another subsystem's screen build their scene through it.
#include <string>
#include <vector>

#include "Classes/contest/TallShortLayer.h"
#include "Classes/flashcard/BigAndSmallFlashcardLayer.h"
#include "Classes/listen/ListenGameScene.h"
#include "Classes/menu/VXMainScene.h"
#include "Classes/seabeach/TreeAndSandLayer.h"
#include "Classes/shell/TargetScenes.h"
#include "engine/scene/ImagePrefetch.h"

namespace {

struct Route {
  TargetScenes target;
  engine::Scene* (*build)();
  const std::vector<std::string>& (*sounds)();  // what the build preloads, or null
};

constexpr Route kRoutes[] = {
    // target            scene factory                    sounds its build preloads
    {kTargetMainMenu, &VXMainScene::scene, nullptr},
    {kTargetFlashcards, &BigAndSmallFlashcardLayer::scene,
     &BigAndSmallFlashcardLayer::preloadedSounds},
    {kTargetTallShortContest, &TallShortLayer::scene, nullptr},
    {kTargetListenGame, &ListenGameScene::scene, nullptr},
    {kTargetSeaAndBeach, &TreeAndSandLayer::scene, nullptr},
};

}  // namespace

engine::Scene* buildTargetScene(TargetScenes target) {
  for (const Route& route : kRoutes) {
    if (route.target != target) continue;
    // Workers decode the images the build is about to ask for, while it asks for them in turn.
    engine::ImagePrefetch decodeAhead(targetSceneImages(target));
    return route.build();
  }
  return nullptr;
}

const std::vector<std::string>& targetSceneSounds(TargetScenes target) {
  static const std::vector<std::string> none;
  for (const Route& route : kRoutes) {
    if (route.target == target && route.sounds) return route.sounds();
  }
  return none;
}
