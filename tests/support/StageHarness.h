// The stage harness: a director on an offscreen renderer, the recording audio backend, the host
// double, a temporary writable folder, the real Resources/ folder, a fixed clock and scripted
// random numbers. Time moves only when a test advances it, in 1/60 s frames.
#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Types.h"
#include "tests/support/HostDouble.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace testing_support {

class StageHarness {
 public:
  static constexpr double kFrame = 1.0 / 60;

  StageHarness();
  ~StageHarness();
  StageHarness(const StageHarness&) = delete;
  StageHarness& operator=(const StageHarness&) = delete;

  // Runs the scene (first scene, or pushed above the running one) and lets one frame pass so it
  // is on the stage.
  void run(engine::Scene* scene);
  // Steps whole frames until `seconds` have passed (rounded to the nearest frame).
  void advance(double seconds);
  void frame() { advance(kFrame); }
  // Frames, each after waiting for the engine's file worker, until none of its call-backs is left
  // (as a device's frames would go on while files are written); answers the frames stepped.
  int landFileWork(int maxFrames = 100);

  // Touches in design units (origin bottom-left, y up).
  void press(float x, float y, int id = 0);
  void move(float x, float y, int id = 0);
  void release(float x, float y, int id = 0);
  void cancel(float x, float y, int id = 0);
  void tap(float x, float y, int id = 0);
  void tap(engine::Vec2 p) { tap(p.x, p.y); }
  bool backKey();

  engine::Scene* scene() const;
  // The running scene's first child: the screen's layer in a scene made by a scene factory.
  engine::Node* layer() const;
  // Follows tags down from the layer ({252} or {99, 3}); null when a step is missing.
  engine::Node* find(std::initializer_list<int> tagPath) const;
  // The centre of a node's box, in world (design) coordinates: where a finger would tap it.
  engine::Vec2 centreOf(const engine::Node* node) const;

  engine::RecordingAudioBackend& audio() const { return *audio_; }
  // Just the ops of the audio calls with their paths, as "playEffect PublicAudio/pubclick.mp3".
  std::vector<std::string> audioLog() const;
  HostDouble& host() { return host_; }
  // Audio and host calls in the order they happened: "audio playEffect PublicAudio/pubclick.mp3",
  // "host sendMSG_UmengAnalytics learn", "host sendMSG_PlayVedio 1".
  const std::vector<std::string>& timeline() const { return *timeline_; }
  LogCapture& logs() { return logs_; }
  // Forgets the audio and host calls, the timeline and the captured log, as a long run must.
  void forgetCalls();
  const std::string& writablePath() const { return writable_.path(); }

  // Wall clock seen by the game (seconds since the epoch); fixed until a test sets it.
  void setWallClock(long seconds) { *clock_ = seconds; }
  // The next values random32() answers, in order; afterwards it answers 0.
  void scriptRandom(std::initializer_list<uint32_t> values);

  bool screenshot(const std::string& pngPath);
  std::string dump() const;

 private:
  TempDir writable_;
  LogCapture logs_;
  HostDouble host_;
  engine::RecordingAudioBackend* audio_ = nullptr;  // owned by the audio engine
  std::shared_ptr<std::vector<std::string>> timeline_;
  std::shared_ptr<long> clock_;
  std::shared_ptr<std::deque<uint32_t>> random_;
};

}  // namespace testing_support
