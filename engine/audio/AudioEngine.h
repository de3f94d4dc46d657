// The audio the game uses: one background music track and sound effects, by resource-relative
// path. Main thread only.
#pragma once

#include <functional>
#include <map>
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
  // Preloads are counted per path: the backend decodes on the first and forgets on the matching
  // last unload, so a screen leaving the stage cannot unload what the screen replacing it has just
  // preloaded. Unloading a path that was never preloaded goes to the backend at once.
  void preloadEffect(const std::string& path);
  void unloadEffect(const std::string& path);
  // Effects played without a preload that play no more are forgotten by the backend (decoded
  // again if played again): the director asks when a screen has been left.
  void forgetIdleEffects();
  // How many preloads of `path` are not yet matched by an unload.
  unsigned preloadCount(const std::string& path) const;

  // Replaces the backend; null goes back to the default SDL2_mixer one, made on next use.
  void setBackend(std::unique_ptr<AudioBackend> backend);
  // The backend in use, made on first use when none was set.
  AudioBackend& backend();
  // Drops the backend (closing the audio device) so that it can go before SDL_Quit.
  void shutdown() { setBackend(nullptr); }

  // Hears every call that reaches the backend, whichever it is: the operation ("playEffect", as
  // RecordingAudioBackend names them) and the path as the game gave it (empty for calls without
  // one). Empty stops it.
  using CallObserver = std::function<void(const char* op, const std::string& path)>;
  void setCallObserver(CallObserver observer) { observer_ = std::move(observer); }

 private:
  AudioEngine() = default;
  SoundFile resolve(const std::string& path, bool logWhenMissing) const;
  void heard(const char* op, const std::string& path = std::string()) const {
    if (observer_) observer_(op, path);
  }

  std::unique_ptr<AudioBackend> backend_;
  std::map<std::string, unsigned> preloads_;  // of the current backend
  CallObserver observer_;
};

}  // namespace engine
