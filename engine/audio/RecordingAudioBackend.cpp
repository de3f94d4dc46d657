/*
 * Appends each call to a list and then shows it to the observer, if one is set. Beside the list it
 * keeps just enough music state, a path and a paused flag, to answer whether a track would be
 * playing.
 */
#include "engine/audio/RecordingAudioBackend.h"

namespace engine {

void RecordingAudioBackend::record(const char* op, const std::string& path, bool loop, bool found,
                                   unsigned id) {
  calls_.push_back(AudioCall{op, path, loop, found, id});
  if (observer_) observer_(calls_.back());
}

void RecordingAudioBackend::playMusic(const SoundFile& file, bool loop) {
  record("playMusic", file.gamePath, loop, file.found);
  // A missing file leaves no current track, as a real backend would have stopped the old one.
  musicPath_ = file.found ? file.gamePath : std::string();
  musicPaused_ = false;
}

void RecordingAudioBackend::stopMusic() {
  record("stopMusic");
  musicPath_.clear();
  musicPaused_ = false;
}

void RecordingAudioBackend::pauseMusic() {
  record("pauseMusic");
  // Pausing without a track has no effect.
  if (!musicPath_.empty()) musicPaused_ = true;
}

void RecordingAudioBackend::resumeMusic() {
  record("resumeMusic");
  musicPaused_ = false;
}

unsigned RecordingAudioBackend::playEffect(const SoundFile& file, bool loop) {
  unsigned id = 0;
  // The id is chosen before recording, so that the recorded call carries the same id the caller
  // gets. When the counter wraps round it skips 0, which means that nothing started.
  if (file.found) {
    id = nextEffectId_++;
    if (nextEffectId_ == 0) nextEffectId_ = 1;
  }
  record("playEffect", file.gamePath, loop, file.found, id);
  return id;
}

void RecordingAudioBackend::stopEffect(unsigned id) {
  // The default values are spelled out only to reach the last argument, the id.
  record("stopEffect", {}, false, true, id);
}

void RecordingAudioBackend::pauseAllEffects() {
  record("pauseAllEffects");
}

void RecordingAudioBackend::resumeAllEffects() {
  record("resumeAllEffects");
}

void RecordingAudioBackend::stopAllEffects() {
  record("stopAllEffects");
}

void RecordingAudioBackend::preloadEffect(const SoundFile& file) {
  record("preloadEffect", file.gamePath, false, file.found);
}

void RecordingAudioBackend::unloadEffect(const SoundFile& file) {
  record("unloadEffect", file.gamePath, false, file.found);
}

}  // namespace engine
