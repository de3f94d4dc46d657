// The per-screen rows: the one file of the benchmark that names screens (as the route table does
// for the game). Rows for screens reached through the route table build them there; the others
// (the loading screen, the contests reached from tall/short) name their scene factory.
#include "Classes/contest/BigSmallLayer.h"
#include "Classes/contest/FatThinLayer.h"
#include "Classes/listen/ListenGameScene.h"
#include "Classes/shell/LoadingLayer.h"
#include "Classes/shell/TargetScenes.h"
#include "bench/ScreenRows.h"
#include "engine/scene/Node.h"
#include "tests/support/SeaBeachPlay.h"
#include "tests/support/StageHarness.h"

namespace bench {
namespace {

engine::Scene* loadingScreen() {
  return LoadingLayer::initWithTargetLayer(kTargetMainMenu);
}

// The listen game won at once: its celebration over the game's own screen.
void winListen(testing_support::StageHarness& stage) {
  if (auto* game = dynamic_cast<ListenGameScene*>(stage.layer())) game->win();
}

// The sea's twenty things dragged onto their outlines in order, as each comes to rest; the beach
// level with its crabs follows.
void sortTheSea(testing_support::StageHarness& stage) {
  testing_support::sortThings(stage, 20);
}

}  // namespace

constexpr ScreenRow kScreenRows[] = {
    // name                  target                    stand-in           menu tap     backdrop
    //                       first moves      then to the busiest moment
    {"loading screen", 0, &loadingScreen, 0, 0, true, nullptr, "advance 0.1"},
    {"main menu", kTargetMainMenu, nullptr, 0, 0, true, nullptr, "advance 2"},
    {"flashcards paging", kTargetFlashcards, nullptr, 87, 484, true, nullptr,
     "advance 2; tap 1213 73; advance 0.6; tap 1213 73; advance 0.6; tap 1213 73; advance 0.6; "
     "tap 1213 73; advance 0.6; tap 1213 73; advance 0.1"},
    {"listen game: the celebration", kTargetListenGame, nullptr, 321, 400, true, &winListen,
     "advance 1", 16.7},
    {"sorting: the beach, all in", kTargetSeaAndBeach, nullptr, 945, 473, true, &sortTheSea,
     "advance 5"},
    {"tall/short contest mid-round", kTargetTallShortContest, nullptr, 1188, 415, true, nullptr,
     "advance 1.1; tap 450 676 10; tap 834 676 4; advance 3"},
    {"big/small contest mid-round", 0, &BigSmallLayer::scene, 0, 0, true, nullptr,
     "advance 3.1; tapnode 5 6; tapnode 6 3; advance 2"},
    {"fat/thin contest mid-round", 0, &FatThinLayer::scene, 0, 0, true, nullptr,
     "advance 1.6; tap 161 237 3; tap 926 225 2; advance 0.2"},
};

const size_t kScreenRowCount = sizeof(kScreenRows) / sizeof(kScreenRows[0]);

}  // namespace bench
