// Where the loading screen leads.
#pragma once

enum TargetScenes {
  kTargetMainMenu = 1,
  kTargetFlashcards = 2,
  kTargetTallShortContest = 3,
  kTargetListenGame = 4,
  kTargetSeaAndBeach = 5,
};

namespace engine {
class Scene;
}

// A new scene of the target's screen, or null for a target without a screen.
engine::Scene* buildTargetScene(TargetScenes target);
