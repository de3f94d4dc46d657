// The real backend: SDL2_mixer. Opens the audio device on first use; when no device can be
// opened it logs one line and stays silent for its whole life, never failing a call.
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class SdlMixerBackend : public AudioBackend {
 public:
  SdlMixerBackend() = default;
  // Frees every sound and closes the device (call before SDL_Quit).
  ~SdlMixerBackend() override;
  SdlMixerBackend(const SdlMixerBackend&) = delete;
  SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

  void playMusic(const SoundFile& file, bool loop) override;
  void stopMusic() override;
  void pauseMusic() override;
  void resumeMusic() override;
  bool isMusicPlaying() const override;

  unsigned playEffect(const SoundFile& file, bool loop) override;
  void stopEffect(unsigned id) override;
  void pauseAllEffects() override;
  void resumeAllEffects() override;
  void stopAllEffects() override;
  void preloadEffect(const SoundFile& file) override;
  void forgetIdleEffects() override;
  // Effects held decoded now.
  size_t decodedEffects() const { return chunks_.size(); }
  void unloadEffect(const SoundFile& file) override;

  // Whether the effect with this id still sounds (paused counts as sounding).
  bool isEffectPlaying(unsigned id) const;
  // Whether the device is open; false before first use and when silent.
  bool isOpen() const { return state_ == State::Open; }

 private:
  enum class State { Closed, Open, Silent };

  bool ensureOpen();
  Mix_Chunk* chunkFor(const SoundFile& file);
  int channelOf(unsigned id) const;
  int startOnFreeChannel(Mix_Chunk* chunk, bool loop);
  void freeMusic();

  State state_ = State::Closed;
  Mix_Music* music_ = nullptr;
  std::unordered_map<std::string, Mix_Chunk*> chunks_;  // by full path
  std::unordered_set<std::string> preloaded_;           // of them, by full path
  std::vector<unsigned> channelEffect_;                 // id last started on each channel
  unsigned nextEffectId_ = 1;
};

}  // namespace engine
