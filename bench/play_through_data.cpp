// The play-through's parts, one per row: the only file of the play-through that names screens,
// their tags and places, as the route table is for the game. Each part starts on the main menu
// and ends on it, at a child's pace (ten taps a second at most, drags of a third of a second).
#include "Classes/listen/ListenGameScene.h"
#include "Classes/menu/PlayerTVEnd.h"
#include "Classes/menu/VXMainScene.h"
#include "Classes/seabeach/seabeach_data.h"
#include "Classes/shell/ANDROIDPlayMovie.h"
#include "bench/PlayThroughScript.h"
#include "engine/scene/Node.h"

namespace bench {
namespace {

constexpr Place kMenuFlashcards{87, 484}, kMenuListen{321, 400}, kMenuSorting{945, 473},
    kMenuContests{1188, 415};
constexpr Place kListenStart{1045, 205};
constexpr Place kLeftCloud{450, 676}, kRightCloud{834, 676};
constexpr Place kLeftDish{161, 237}, kRightDish{926, 225};
constexpr Place kSwitchLeft{59, 57}, kSwitchRight{161, 57};
constexpr int kFlashcardNext = 12, kFlashcardLanguage = 21, kFlashcardPages = 12;
constexpr int kBigSmallLeftChild = 5, kBigSmallRightChild = 6;
constexpr int kSeaThings = 20;

bool onMenu() {
  return Script::showing("VXMainScene");
}

void homeAgain(Script& s, const char* what) {
  s.screen("main menu");
  s.until(what, onMenu);
  s.advance(1.5);
}

void launch(Script& s) {
  s.screen("main menu");
  s.until("the main menu", onMenu);
  s.advance(3);
}

void parentsPage(Script& s) {
  s.screen("parents' page: entry");
  s.tapNode(VXMainScene::kTagParentsButton);
  s.advance(1);
  s.screen("parents' page: still");
  s.advance(4);
  s.screen("main menu");
  s.back();
  homeAgain(s, "back on the menu from the parents' page");
}

void videoAndEndScreen(Script& s) {
  s.screen("video end screen");
  s.tapNode(VXMainScene::kTagTvButton);
  s.until("a video asked for", [] { return ANDROIDPlayMovie::sharePlayer() != nullptr; });
  s.advance(0.5);
  s.endVideo();
  s.until("the end screen", [] { return Script::showing("PlayerTVEnd"); });
  s.until("the signboard landed", [] {
    engine::Node* board = Script::find(PlayerTVEnd::kTagSignboard);
    return board && board->numberOfRunningActions() == 0 && board->getPositionY() < 1050;
  });
  s.advance(1);
  s.screen("main menu");
  s.tapNode(PlayerTVEnd::kTagBack);
  homeAgain(s, "back on the menu from the end screen");
}

void flashcards(Script& s) {
  s.screen("flashcards");
  s.tap(kMenuFlashcards);
  s.advance(2);
  for (int page = 1; page < kFlashcardPages; ++page) {
    s.tapNode(kFlashcardNext);
    s.advance(1);
  }
  s.tapNode(kFlashcardLanguage);
  s.advance(1.5);
  s.screen("main menu");
  s.back();
  homeAgain(s, "back on the menu from the flashcards");
}

void listenGame(Script& s) {
  s.screen("listen game");
  s.tap(kMenuListen);
  s.advance(1.6);
  s.tap(kListenStart);
  s.advance(5);
  // Won at once: the answer table has tests of its own; here the celebration's start counts.
  s.screen("listen game: celebration");
  if (auto* game = dynamic_cast<ListenGameScene*>(Script::layer())) {
    game->win();
  } else {
    s.fail("no listen game to win");
  }
  s.until("the celebration over", onMenu);
  homeAgain(s, "back on the menu after the celebration");
}

// Every thing dragged onto its outline once it rests on its plate, the surf between the sea and
// the beach, then the celebration and the way home.
void sorting(Script& s) {
  s.screen("sorting: sea");
  s.tap(kMenuSorting);
  for (int i = 0; i < seabeach::kThingCount; ++i) {
    if (i == kSeaThings) s.screen("sorting: beach");
    const int tag = seabeach::kThings[i].tag;
    engine::Node* thing = nullptr;
    const bool resting = s.until("a thing to sort", [&] {
      thing = Script::find(tag);
      return thing && thing->numberOfRunningActions() == 0 && thing->getPositionY() == 690 &&
             thing->getPositionX() > 0 && thing->getPositionX() < 1280;
    });
    engine::Node* outline = Script::find(tag + seabeach::kOutlineTagOffset);
    if (!resting || !outline) {
      s.fail("a thing without its outline");
      return;
    }
    s.advance(0.2);  // a child sees it before reaching for it
    const engine::Vec2 from = thing->getPosition(), to = outline->getPosition();
    s.drag({from.x, from.y}, {to.x, to.y});
  }
  s.screen("sorting: celebration");
  s.until("the celebration over", onMenu);
  homeAgain(s, "back on the menu after the sorting");
}

void taps(Script& s, Place left, int leftTimes, Place right, int rightTimes) {
  for (int i = 0; i < leftTimes || i < rightTimes; ++i) {
    if (i < leftTimes) s.tap(left);
    if (i < rightTimes) s.tap(right);
  }
}

void roundOver(Script& s) {
  s.until("the countdown at 0", [] { return Script::firstLabelReads("0"); });
  s.advance(4);
}

void contests(Script& s) {
  s.screen("tall/short contest");
  s.tap(kMenuContests);
  s.until("the tall/short contest", [] { return Script::showing("TallShortLayer"); });
  s.advance(1.1);
  taps(s, kLeftCloud, 36, kRightCloud, 8);
  roundOver(s);
  s.screen("big/small contest");
  s.tapUntil("into the big/small contest", kSwitchLeft,
             [] { return Script::showing("BigSmallLayer"); });
  s.advance(3.1);
  for (int i = 0; i < 8; ++i) {
    s.tapNode(kBigSmallLeftChild);
    if (i < 3) s.tapNode(kBigSmallRightChild);
  }
  roundOver(s);
  s.screen("fat/thin contest");
  s.tapUntil("into the fat/thin contest", kSwitchRight,
             [] { return Script::showing("FatThinLayer"); });
  s.advance(1.6);
  taps(s, kLeftDish, 6, kRightDish, 2);
  roundOver(s);
  s.screen("main menu");
  s.back();
  homeAgain(s, "back on the menu from the contests");
}

}  // namespace

// name                 moves
// clang-format off
constexpr PlayPart kPlayParts[] = {
    {"launch",          &launch},
    {"parents' page",   &parentsPage},
    {"video",           &videoAndEndScreen},
    {"flashcards",      &flashcards},
    {"listen game",     &listenGame},
    {"sorting",         &sorting},
    {"contests",        &contests},
};
// clang-format on
const size_t kPlayPartCount = sizeof(kPlayParts) / sizeof(kPlayParts[0]);

}  // namespace bench
