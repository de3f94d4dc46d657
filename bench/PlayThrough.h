// The play-through: every screen of the game played as a child would, frame by frame at 60 Hz,
// every frame drawn. The same script runs wherever a `Player` can step frames and hand over
// touches: inside the JVM through the host's entry points (PlayThroughNatives.cpp), the game as
// the desktop host runs it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace bench {

// What the script needs of the game's host.
class Player {
 public:
  virtual ~Player() = default;
  // Frames after this belong to `screen` in the figures.
  virtual void screen(const std::string& name) = 0;
  // One frame; false once the game has ended.
  virtual bool frame() = 0;
  // Touches in design units (origin bottom-left, y up).
  virtual void press(float x, float y) = 0;
  virtual void move(float x, float y) = 0;
  virtual void release(float x, float y) = 0;
  virtual void backKey() = 0;
  // The host reports that the video it was asked to play has ended.
  virtual void endVideo() = 0;
};

// Plays every screen once, back to the main menu between activities. Answers false, with a line
// on stderr, when a screen did not get where the script expected.
bool playThrough(Player& player);

// Frame times and CPU of one screen over the play-through.
struct ScreenFigures {
  std::string name;
  std::vector<double> frameMs;
  double cpuSeconds = 0;
  double wallSeconds = 0;
};

// The figures a play-through prints, one "playthrough|..." line per screen and the totals;
// read back by the benchmark table.
std::string figuresLine(const ScreenFigures& s);
bool parseFiguresLine(const std::string& line, std::string& name, size_t& frames, double& p50,
                      double& p99, double& slowest, double& cpuPerSecond);

}  // namespace bench
