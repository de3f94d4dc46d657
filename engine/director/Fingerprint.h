// A fingerprint of how the game went, the same wherever it runs: the frames run, a digest of every
// call the game made to the outside (audio reaching its backend, host methods called) and of every
// screen it showed, and the screen now. Two runs of the same inputs went the same way exactly when
// their fingerprints are equal: "f=120 h=0123456789abcdef s=VXMainScene".
#pragma once

#include <cstdint>
#include <string>

#include "engine/jni/StaticMethod.h"

namespace engine {
class Scene;
}

namespace engine::recording {

// The screen a scene shows: its own type where it is more than a plain scene (the loading screen),
// else its first child's (the layer of a screen made by a scene factory); empty for none.
std::string screenName(const Scene* scene);

// How calls read in the digest: "audio playEffect PublicAudio/pubclick.mp3",
// "host sendMSG_PlayVedio 1".
std::string audioLine(const char* op, const std::string& path);
std::string hostLine(const jni::HostCallNote& note);

class Fingerprint {
 public:
  // From `frame` on, with a fresh digest.
  void restart(long frame);
  void mix(const std::string& line);
  // After each frame: counts it and mixes "screen <name>" when another screen runs.
  void frameEnded(const Scene* running);
  // Whether anything was mixed since the last call.
  bool takeChanged();

  std::string text() const;
  long frames() const { return frames_; }
  const std::string& screen() const { return screen_; }

 private:
  uint64_t digest_ = 1469598103934665603ull;
  long frames_ = 0;
  std::string screen_;
  bool changed_ = false;
};

}  // namespace engine::recording
