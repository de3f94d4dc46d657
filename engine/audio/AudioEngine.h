// The audio the game uses: one background music track and sound effects, by resource-relative
// path. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioEngine {
 public:
  static AudioEngine& instance();

  // A missing file logs one line naming it and plays nothing (the backend still hears of the
  // attempt, marked not found); for music it also stops the track that was playing.
  void playBackgroundMusic(const std::string& path, bool loop = false);
  void stopBackgroundMusic();
  void pauseBackgroundMusic();
  void resumeBackgroundMusic();
  // False while paused.
  bool isBackgroundMusicPlaying();

  // Answers an id for stopEffect; 0 when nothing started.
  unsigned playEffect(const std::string& path, bool loop = false);
  void stopEffect(unsigned id);
  void pauseAllEffects();
  void resumeAllEffects();
  void stopAllEffects();
  void preloadEffect(const std::string& path);
  void unloadEffect(const std::string& path);

  // Replaces the backend; null goes back to the default SDL2_mixer one, made on next use.
  void setBackend(std::unique_ptr<AudioBackend> backend);
  // The backend in use, made on first use when none was set.
  AudioBackend& backend();
  // Drops the backend (closing the audio device) so that it can go before SDL_Quit.
  void shutdown() { setBackend(nullptr); }

 private:
  AudioEngine() = default;
  SoundFile resolve(const std::string& path, bool logWhenMissing) const;

  std::unique_ptr<AudioBackend> backend_;
};

}  // namespace engine
