// The tour's moments as data, one row per moment, and the moves that bring a screen there: taps
// at the places a child would tap, drags of the sorting game's things onto their outlines, and
// waits for a contest's countdown.
#include <functional>
#include <string>

#include "Classes/contest/BigSmallLayer.h"
#include "Classes/contest/FatThinLayer.h"
#include "Classes/contest/TallShortLayer.h"
#include "Classes/flashcard/BigAndSmallFlashcardLayer.h"
#include "Classes/listen/ListenGameScene.h"
#include "Classes/menu/PlayerTVEnd.h"
#include "Classes/menu/StudyTargetLayer.h"
#include "Classes/menu/VXMainScene.h"
#include "Classes/seabeach/TreeAndSandLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "tests/support/SeaBeachPlay.h"
#include "tests/tour/TourMoments.h"

namespace tour {
namespace {

// ---- waiting ----

// Steps frames until `done`, for at most `limit` seconds.
bool advanceUntil(Stage& stage, const std::function<bool()>& done, double limit = 30) {
  for (double t = 0; t < limit; t += Stage::kFrame) {
    if (done()) return true;
    stage.frame();
  }
  return done();
}

const engine::Label* firstLabel(const engine::Node* node) {
  for (const engine::Node* child : node->getChildren()) {
    if (auto* label = dynamic_cast<const engine::Label*>(child)) return label;
    if (const engine::Label* inner = firstLabel(child)) return inner;
  }
  return nullptr;
}

// Until the contest's countdown label shows `text`.
bool countdownShows(Stage& stage, const std::string& text) {
  return advanceUntil(stage, [&] {
    const engine::Label* label = stage.layer() ? firstLabel(stage.layer()) : nullptr;
    return label && label->getString() == text;
  });
}

bool settled(const engine::Node* node) {
  return node && node->numberOfRunningActions() == 0;
}

void tapTimes(Stage& stage, engine::Vec2 at, int times) {
  for (int i = 0; i < times; ++i) stage.tap(at);
}

bool tapTag(Stage& stage, int tag) {
  engine::Node* node = stage.find({tag});
  if (!node) return false;
  stage.tap(stage.centreOf(node));
  return true;
}

// ---- the main menu and its side screens ----

// The signboard waits above the stage, falls and bounces, and then rests.
bool endScreenBoardLanded(Stage& stage) {
  constexpr float kWaitingY = 1050;
  return advanceUntil(stage, [&] {
    engine::Node* board = stage.find({PlayerTVEnd::kTagSignboard});
    return settled(board) && board->getPositionY() < kWaitingY;
  });
}

// ---- flashcards ----

constexpr int kFlashcardNext = 12, kFlashcardLanguage = 21;
constexpr double kFlashcardPageSettles = 3.0;  // its sound blocks and its card's flight

bool flashcardsInChinese(Stage& stage) {
  stage.advance(1.5);
  return tapTag(stage, kFlashcardLanguage);
}

bool flashcardsToASentence(Stage& stage) {
  stage.advance(1.5);
  for (int page = 0; page < 2; ++page) {
    if (!tapTag(stage, kFlashcardNext)) return false;
    stage.advance(kFlashcardPageSettles);
  }
  return true;
}

bool flashcardsToASentenceInChinese(Stage& stage) {
  return flashcardsToASentence(stage) && tapTag(stage, kFlashcardLanguage);
}

// ---- listen game ----

constexpr engine::Vec2 kListenOk{1045, 205};

bool listenStarted(Stage& stage) {
  stage.advance(1.0);
  stage.tap(kListenOk);
  return true;
}

bool listenWon(Stage& stage) {
  auto* game = dynamic_cast<ListenGameScene*>(stage.layer());
  if (!game) return false;
  game->win();
  return true;
}

// ---- sea and beach ----

bool sorted(Stage& stage, int count) {
  return testing_support::sortThings(stage, count) == 0;
}

// The first shell held over its outline: it keeps its colours under the outline's rim.
bool shellHeldOverItsOutline(Stage& stage) {
  return testing_support::holdThingOverItsOutline(stage, 0);
}
// The first shell placed: its word shows in its speech box, in both languages, for a second.
bool shellPlaced(Stage& stage) {
  return sorted(stage, 1);
}

bool shellsHalfSorted(Stage& stage) {
  return sorted(stage, 4);
}
bool coralsHalfSorted(Stage& stage) {
  return sorted(stage, 10);
}
bool fishHalfSorted(Stage& stage) {
  return sorted(stage, 16);
}
bool crabsHalfSorted(Stage& stage) {
  return sorted(stage, 24);
}
bool treesHalfSorted(Stage& stage) {
  return sorted(stage, 30);
}
bool peopleHalfSorted(Stage& stage) {
  return sorted(stage, 34);
}

bool surfCovering(Stage& stage) {
  if (!sorted(stage, 20)) return false;
  const bool came = advanceUntil(stage, [&] {
    for (const engine::Node* child : stage.layer()->getChildren()) {
      auto* sprite = dynamic_cast<const engine::Sprite*>(child);
      if (sprite && sprite->imageName().find("s24wave") != std::string::npos) return true;
    }
    return false;
  });
  stage.advance(1.5);  // it waits, then rolls over the stage and holds there
  return came;
}

// ---- contests: every random draw answers 0 ----

constexpr engine::Vec2 kLeftCloud{450, 676}, kRightCloud{834, 676};
constexpr engine::Vec2 kLeftDish{161, 237}, kRightDish{926, 225};
constexpr int kLeftChild = 5, kRightChild = 6;

bool tallShortPlayed(Stage& stage) {
  stage.advance(1.1);
  // A tree grows a step every second tap: the left one well past the young tree, the right
  // one just past it.
  tapTimes(stage, kLeftCloud, 36);
  tapTimes(stage, kRightCloud, 8);
  return true;
}
bool tallShortOver(Stage& stage) {
  return tallShortPlayed(stage) && countdownShows(stage, "0");
}

bool bigSmallPlayed(Stage& stage) {
  stage.advance(3.1);
  for (int i = 0; i < 8; ++i) {
    if (!tapTag(stage, kLeftChild)) return false;
  }
  for (int i = 0; i < 3; ++i) {
    if (!tapTag(stage, kRightChild)) return false;
  }
  return true;
}
bool bigSmallOver(Stage& stage) {
  return bigSmallPlayed(stage) && countdownShows(stage, "0");
}

bool fatThinPlayed(Stage& stage) {
  stage.advance(1.6);
  tapTimes(stage, kLeftDish, 6);
  tapTimes(stage, kRightDish, 2);
  return true;
}
bool fatThinOver(Stage& stage) {
  return fatThinPlayed(stage) && countdownShows(stage, "0");
}

}  // namespace

// name, screen, how it gets there, then seconds before the picture
// clang-format off
const Moment kMoments[] = {
    {"menu",                      &VXMainScene::scene,               nullptr,                          2.0},
    {"parents_page",              &StudyTargetLayer::scene,          nullptr,                          1.0},
    {"end_screen",                &PlayerTVEnd::scene,               &endScreenBoardLanded,            0.2},
    {"flashcards_word_english",   &BigAndSmallFlashcardLayer::scene, nullptr,                          2.0},
    {"flashcards_word_chinese",   &BigAndSmallFlashcardLayer::scene, &flashcardsInChinese,             1.0},
    {"flashcards_sentence_english", &BigAndSmallFlashcardLayer::scene, &flashcardsToASentence,         0.5},
    {"flashcards_sentence_chinese", &BigAndSmallFlashcardLayer::scene, &flashcardsToASentenceInChinese, 1.0},
    {"listen_intro",              &ListenGameScene::scene,           nullptr,                          1.0},
    {"listen_lights",             &ListenGameScene::scene,           &listenStarted,                   2.4},
    {"listen_hand",               &ListenGameScene::scene,           &listenStarted,                   4.3},
    {"listen_celebration",        &ListenGameScene::scene,           &listenWon,                       1.0},
    {"sorting_held_over_outline", &TreeAndSandLayer::scene,          &shellHeldOverItsOutline,         0.0},
    {"sorting_word",              &TreeAndSandLayer::scene,          &shellPlaced,                     0.3},
    {"sorting_shells",            &TreeAndSandLayer::scene,          &shellsHalfSorted,                1.0},
    {"sorting_corals",            &TreeAndSandLayer::scene,          &coralsHalfSorted,                1.0},
    {"sorting_fish",              &TreeAndSandLayer::scene,          &fishHalfSorted,                  1.0},
    {"sorting_surf",              &TreeAndSandLayer::scene,          &surfCovering,                    0.0},
    {"sorting_crabs",             &TreeAndSandLayer::scene,          &crabsHalfSorted,                 1.0},
    {"sorting_trees",             &TreeAndSandLayer::scene,          &treesHalfSorted,                 1.0},
    {"sorting_people",            &TreeAndSandLayer::scene,          &peopleHalfSorted,                1.0},
    {"tall_short_mid_round",      &TallShortLayer::scene,            &tallShortPlayed,                 3.0},
    {"tall_short_result",         &TallShortLayer::scene,            &tallShortOver,                   2.0},
    {"tall_short_curtain_closed", &TallShortLayer::scene,            &tallShortOver,                   3.7},
    {"big_small_mid_round",       &BigSmallLayer::scene,             &bigSmallPlayed,                  2.0},
    {"big_small_result",          &BigSmallLayer::scene,             &bigSmallOver,                    2.0},
    {"big_small_curtain_closed",  &BigSmallLayer::scene,             &bigSmallOver,                    4.6},
    {"fat_thin_mid_round",        &FatThinLayer::scene,              &fatThinPlayed,                   0.5},
    {"fat_thin_result",           &FatThinLayer::scene,              &fatThinOver,                     2.2},
    {"fat_thin_curtain_closed",   &FatThinLayer::scene,              &fatThinOver,                     5.4},
};
// clang-format on
const size_t kMomentCount = sizeof(kMoments) / sizeof(kMoments[0]);

}  // namespace tour
