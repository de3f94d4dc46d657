// A sea-and-beach screen on the stage harness, with the things written out independently of the
// game's own tables and the drags and look-ups the tests share.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Types.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "tests/support/StageHarness.h"

namespace seabeach_test {

struct ThingRow {
  int tag;
  const char* object;
  bool startsLeft;
  const char* outline;
  engine::Vec2 outlineFrom, outlineTo;
  const char* placedStem;
  int placedFrames;
  const char* word;  // "big", ... "thin": its sound "pub<word>.ogg", its picture "s24<word>.png"
  bool boxLeft;
  engine::Vec2 boxAt, wordAt;
};

constexpr int kThings = 36;
// In the order they arrive and are placed here.
extern const ThingRow kRows[kThings];

constexpr engine::Vec2 kLeftPlate{440, 690}, kRightPlate{840, 690};
constexpr char kMusic[] = "TreeAndSandLayer/mp3/s24bgmusic.ogg";
constexpr char kThingIn[] = "TreeAndSandLayer/mp3/s24thingin.ogg";
constexpr char kSeaBubble[] = "TreeAndSandLayer/mp3/s24seabubble.ogg";
constexpr char kDragNo[] = "TreeAndSandLayer/mp3/s24dragno.ogg";
constexpr char kSurf[] = "TreeAndSandLayer/mp3/s24change4.ogg";
constexpr char kFootball[] = "TreeAndSandLayer/mp3/s24football.ogg";
constexpr char kWinSound[] = "ListenGame/mp3/tgfgameWin.ogg";
constexpr char kClick[] = "PublicAudio/pubclick.mp3";
constexpr char kSea1[] = "TreeAndSandLayer/image/ipad/s24bgsea1-ipad.png";
constexpr char kSea2[] = "TreeAndSandLayer/image/ipad/s24bgsea2-ipad.png";
constexpr char kSeaside[] = "TreeAndSandLayer/image/ipad/s24bgseaside-ipad.png";
constexpr char kWave[] = "TreeAndSandLayer/image/ipad/s24wave-ipad.png";
extern const std::vector<std::string> kSheets;  // in load order

std::string wordSound(const ThingRow& row);
std::string bubbleSoundFor(long wallClockSeconds);
engine::Vec2 plateOf(const ThingRow& row);

class SeaBeachTest : public ::testing::Test {
 protected:
  // Runs a new screen and keeps hold of its 72 catalogue sprites, in the order they were added.
  void open();

  // The catalogue's sprites of kRows[i] (kept even once removed from the layer).
  engine::Sprite* object(int i) const { return objects_[i].get(); }
  engine::Sprite* outline(int i) const { return outlines_[i].get(); }
  int indexOf(int tag) const;
  engine::Sprite* background() const;
  int placedCount() const;

  // Steps frames until kRows[i]'s object rests on its plate and its outline in its place; false
  // after `limit` seconds.
  bool waitForArrival(int i, double limit = 5.0);
  // Picks kRows[i]'s object up at its centre, drags it to `to` and lets go.
  void drag(int i, engine::Vec2 to, int finger = 0);
  void dragOntoOutline(int i) { drag(i, outline(i)->getPosition()); }
  // Waits for each next thing and drops it on its outline until `count` things are placed.
  void placeUpTo(int count);

  // Effects played since the last clearAudio(), loops marked " (loop)".
  std::vector<std::string> effects() const;
  void clearAudio() { stage.audio().clear(); }
  // A child of the layer that shows `image`, or null.
  engine::Sprite* spriteShowing(const std::string& image) const;
  std::string screen() const;

  testing_support::StageHarness stage;

 private:
  engine::RefPtr<engine::Sprite> objects_[kThings];
  engine::RefPtr<engine::Sprite> outlines_[kThings];
};

}  // namespace seabeach_test
