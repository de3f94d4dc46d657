// A backend that plays nothing and remembers every call, for tests.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

struct AudioCall {
  // "playMusic", "stopMusic", "pauseMusic", "resumeMusic", "playEffect", "stopEffect",
  // "pauseAllEffects", "resumeAllEffects", "stopAllEffects", "preloadEffect", "unloadEffect"
  std::string op;
  std::string path;   // as the game gave it; empty for calls without a file
  bool loop = false;  // playMusic and playEffect only
  bool found = true;  // false when the file was missing (the call still reaches the backend)
  unsigned id = 0;    // the id playEffect answered, or the one stopEffect was given
};

class RecordingAudioBackend : public AudioBackend {
 public:
  void playMusic(const SoundFile& file, bool loop) override;
  void stopMusic() override;
  void pauseMusic() override;
  void resumeMusic() override;
  bool isMusicPlaying() const override { return musicPlaying(); }

  // Ids count up from 1; a missing file answers 0.
  unsigned playEffect(const SoundFile& file, bool loop) override;
  void stopEffect(unsigned id) override;
  void pauseAllEffects() override;
  void resumeAllEffects() override;
  void stopAllEffects() override;
  void preloadEffect(const SoundFile& file) override;
  void unloadEffect(const SoundFile& file) override;

  const std::vector<AudioCall>& calls() const { return calls_; }
  // Forgets the calls; the music state stays.
  void clear() { calls_.clear(); }
  // Hears every call as it is recorded (tests that put audio and host calls on one timeline).
  void setObserver(std::function<void(const AudioCall&)> observer) {
    observer_ = std::move(observer);
  }

  // A track was started from a found file, not stopped since, and is not paused.
  bool musicPlaying() const { return !musicPath_.empty() && !musicPaused_; }
  // The game's path of the current track (also while paused); empty after stop.
  const std::string& musicPath() const { return musicPath_; }

 private:
  void record(const char* op, const std::string& path = {}, bool loop = false, bool found = true,
              unsigned id = 0);

  std::vector<AudioCall> calls_;
  std::function<void(const AudioCall&)> observer_;
  std::string musicPath_;
  bool musicPaused_ = false;
  unsigned nextEffectId_ = 1;
};

}  // namespace engine
