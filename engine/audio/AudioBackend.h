// What plays sounds: one music track and any number of effects. AudioEngine resolves paths and
// checks the files; a backend only plays.
#pragma once

#include <string>

namespace engine {

// A sound file as the game named it and as found on disk.
struct SoundFile {
  std::string gamePath;  // as the game gave it, e.g. "PublicAudio/pubclick.mp3"
  std::string fullPath;  // resolved against the resource root
  bool found = false;    // whether a file is at fullPath; the missing one is already logged
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // Replaces the current track; a file that is not found only stops the old one.
  virtual void playMusic(const SoundFile& file, bool loop) = 0;
  virtual void stopMusic() = 0;
  virtual void pauseMusic() = 0;
  virtual void resumeMusic() = 0;
  // True while a track plays and is not paused.
  virtual bool isMusicPlaying() const = 0;

  // Answers an id for stopEffect, never 0 for a sound that started; 0 when nothing plays.
  virtual unsigned playEffect(const SoundFile& file, bool loop) = 0;
  // Stops that effect if it still plays; ids of finished effects are harmless.
  virtual void stopEffect(unsigned id) = 0;
  virtual void pauseAllEffects() = 0;
  virtual void resumeAllEffects() = 0;
  virtual void stopAllEffects() = 0;
  // Decodes the file ahead of its first play / forgets it (stopping it where it plays).
  virtual void preloadEffect(const SoundFile& file) = 0;
  virtual void unloadEffect(const SoundFile& file) = 0;
  // Forgets what it decoded for effects that were played without a preload and play no more
  // (a left screen's), so they take no memory until they are played again.
  virtual void forgetIdleEffects() {}
};

}  // namespace engine
