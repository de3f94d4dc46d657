// The moves the play-through's script is made of, on a Player: waits, a child's taps and drags,
// and looks at the running screen's node tree. play_through_data.cpp plays the screens with them.
#pragma once

#include <functional>

#include "bench/PlayThrough.h"

namespace engine {
class Node;
}

namespace bench {

// A place on the stage in design units.
struct Place {
  float x, y;
};

class Script {
 public:
  explicit Script(Player& player) : p_(player) {}

  bool ok() const { return ok_; }
  void screen(const char* name) { p_.screen(name); }

  void advance(double seconds);
  // Frames until `done`, for at most 30 s; a miss is reported and fails the run.
  bool until(const char* what, const std::function<bool()>& done);
  // Taps every half second until `done` (a button that takes touches only at some moments).
  bool tapUntil(const char* what, Place at, const std::function<bool()>& done);
  // A press and a release, then the frames until a child's next tap.
  void tap(Place at);
  // A tap on the centre of the node found by `find(tag)`; a missing node fails the run.
  bool tapNode(int tag);
  // Press, a third of a second of moves, release.
  void drag(Place from, Place to);
  void back() { p_.backKey(); }
  void endVideo() { p_.endVideo(); }
  void fail(const char* what);

  // The running screen's layer (the scene's first child) and its class name ("" for none).
  static engine::Node* layer();
  static bool showing(const char* typeName);
  // The first node with the tag under the layer, its children before theirs; a button's menu
  // often carries the button's tag too, and then the button inside it is the one.
  static engine::Node* find(int tag);
  // Whether the first label under the layer reads `text` (a contest's countdown).
  static bool firstLabelReads(const char* text);

 private:
  Player& p_;
  bool ok_ = true;
  bool alive_ = true;
};

// One part of the play-through: its moves, from the main menu and back to it.
struct PlayPart {
  const char* name;
  void (*play)(Script& script);
};

extern const PlayPart kPlayParts[];
extern const size_t kPlayPartCount;

}  // namespace bench
