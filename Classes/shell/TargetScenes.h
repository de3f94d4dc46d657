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

// A new scene of the target's screen, or null for a target without a screen. The route table of
// the application (Classes/app) defines it: screens reach other subsystems' screens only through
// it, through the loading screen or directly.
engine::Scene* buildTargetScene(TargetScenes target);
