// Where the loading screen leads.
#pragma once

#include <string>
#include <vector>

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

// The images a new scene of the target asks for while it is built, in that order (empty for a
// target without a list). Defined beside the route table; the loading screen has them decoded on
// worker threads while it shows, so the build finds them ready.
const std::vector<std::string>& targetSceneImages(TargetScenes target);

// The sound effects a new scene of the target preloads while it is built, in that order (empty
// for none). The loading screen preloads them a frame at a time while it shows, so the build
// finds them decoded; it lets them go when it goes, after the build has taken its own.
const std::vector<std::string>& targetSceneSounds(TargetScenes target);
