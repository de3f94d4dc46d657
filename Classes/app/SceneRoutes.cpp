// The route table: the one place that names every screen. The loading screen and every direct
// replace by another subsystem's screen build their scene through it.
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
};

constexpr Route kRoutes[] = {
    // target            scene factory
    {kTargetMainMenu, &VXMainScene::scene},
    {kTargetFlashcards, &BigAndSmallFlashcardLayer::scene},
    {kTargetTallShortContest, &TallShortLayer::scene},
    {kTargetListenGame, &ListenGameScene::scene},
    {kTargetSeaAndBeach, &TreeAndSandLayer::scene},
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
