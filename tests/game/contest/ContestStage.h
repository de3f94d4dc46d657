// A contest on the stage harness, with the look-ups and the timed sound record its tests share.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Types.h"
#include "engine/scene/Node.h"
#include "tests/support/StageHarness.h"

namespace engine {
class Label;
class Layer;
class Scene;
class Sprite;
}  // namespace engine

namespace contest_test {

constexpr char kClick[] = "PublicAudio/pubclick.mp3";
constexpr char kTimeout[] = "CompeteGame/audio/s22timeout.mp3";
constexpr double kFrame = testing_support::StageHarness::kFrame;
// Timing checks are exact to the frame: what a countdown's tick starts gets its first step in the
// next frame, as every action does. The tolerance only absorbs the sums of frame lengths.
constexpr double kToTheFrame = 1e-6;

// An effect and when it started, in seconds after the recording began.
struct TimedSound {
  double at;
  std::string path;
};

class ContestTest : public ::testing::Test {
 protected:
  // Runs the scene (built after the test scripted the build's random draws) and clears the
  // audio record of everything before.
  void open(engine::Scene* (*build)());

  engine::Node* layer() const { return stage.layer(); }
  engine::Node* node(int tag) const { return stage.find({tag}); }
  // The image or frame a sprite shows; "" for no sprite.
  static std::string pictureOf(const engine::Node* node);
  // Children of the layer that show `picture` (an image path or a frame name).
  std::vector<engine::Sprite*> spritesShowing(const std::string& picture) const;
  // The first label among the layer's children (and their children), or null.
  engine::Label* findLabel() const;
  // Whether the layer's own touch handler is registered.
  bool layerHearsTouches() const;
  // Whether a menu (found by tag, or given) takes touches.
  bool menuOn(int tag) const;

  // Log lines holding `fragment`.
  size_t logLinesWith(const std::string& fragment) const;

  // Paths of the effects played since the last clearAudio().
  std::vector<std::string> effects() const;
  int timesPlayed(const std::string& path) const;
  void clearAudio() { stage.audio().clear(); }

  // Steps frame by frame for `seconds`, noting every effect that starts with its time.
  std::vector<TimedSound> record(double seconds);
  // When `path` first started in a recording, or -1.
  static double firstAt(const std::vector<TimedSound>& sounds, const std::string& path);
  // Steps frames until `done` answers true (checked before each frame); answers the seconds
  // that took, or -1 when `limit` passed first.
  double advanceUntil(const std::function<bool()>& done, double limit = 30);
  // Steps frames until the countdown label shows `text`.
  double advanceUntilCountdownShows(const std::string& text, double limit = 30);

  // `count` zero draws: what the rain of one tall/short tap or a bobbing pair takes.
  void scriptZeros(int count);

  testing_support::StageHarness stage;
};

}  // namespace contest_test
