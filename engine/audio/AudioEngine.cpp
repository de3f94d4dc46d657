/*
 * Turns the game's sound calls into backend calls: the observer is told first, then the path is
 * resolved to a file on disk, then the backend is asked to act. The backend is made when first
 * needed, so even asking whether music plays can create it. Preload counts sit in front of the
 * backend, which sees only the first preload of a path and the unload that matches the last.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/audio/SdlMixerBackend.h"
#include "engine/core/Log.h"
#include "engine/data/Files.h"

namespace engine {

AudioEngine& AudioEngine::instance() {
  static AudioEngine engine;
  return engine;
}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
  // The old backend goes first so that two never hold the device at once.
  backend_.reset();
  backend_ = std::move(backend);
  // The counts describe what the old backend had decoded. Kept, they would make the next preload
  // of such a path return early, and the new backend would never load it.
  preloads_.clear();
}

AudioBackend& AudioEngine::backend() {
  if (!backend_) backend_ = std::make_unique<SdlMixerBackend>();
  return *backend_;
}

SoundFile AudioEngine::resolve(const std::string& path, bool logWhenMissing) const {
  Files& files = Files::instance();
  SoundFile file{path, files.fullPath(path), files.exists(path)};
  if (!file.found && logWhenMissing) {
    log("audio: missing sound file %s (%s)", path.c_str(), file.fullPath.c_str());
  }
  return file;
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
  heard("playMusic", path);
  backend().playMusic(resolve(path, true), loop);
}

void AudioEngine::stopBackgroundMusic() {
  heard("stopMusic");
  backend().stopMusic();
}

void AudioEngine::pauseBackgroundMusic() {
  heard("pauseMusic");
  backend().pauseMusic();
}

void AudioEngine::resumeBackgroundMusic() {
  heard("resumeMusic");
  backend().resumeMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() {
  return backend().isMusicPlaying();
}

unsigned AudioEngine::playEffect(const std::string& path, bool loop) {
  heard("playEffect", path);
  return backend().playEffect(resolve(path, true), loop);
}

void AudioEngine::stopEffect(unsigned id) {
  heard("stopEffect");
  backend().stopEffect(id);
}

void AudioEngine::pauseAllEffects() {
  heard("pauseAllEffects");
  backend().pauseAllEffects();
}

void AudioEngine::resumeAllEffects() {
  heard("resumeAllEffects");
  backend().resumeAllEffects();
}

void AudioEngine::stopAllEffects() {
  heard("stopAllEffects");
  backend().stopAllEffects();
}

void AudioEngine::preloadEffect(const std::string& path) {
  // The count goes up even when the file turns out to be missing, so each preload still pairs with
  // one unload.
  if (++preloads_[path] > 1) return;
  heard("preloadEffect", path);
  backend().preloadEffect(resolve(path, true));
}

// Forgetting a sound that is not there is harmless, so it is not worth a log line.
void AudioEngine::unloadEffect(const std::string& path) {
  // After two preloads the first unload only lowers the count to 1; the second brings it to 0,
  // removes the entry and reaches the backend.
  auto found = preloads_.find(path);
  if (found != preloads_.end()) {
    if (--found->second > 0) return;
    preloads_.erase(found);
  }
  heard("unloadEffect", path);
  backend().unloadEffect(resolve(path, false));
}

void AudioEngine::forgetIdleEffects() {
  // Only a backend already made has anything to forget.
  if (backend_) backend_->forgetIdleEffects();
}

unsigned AudioEngine::preloadCount(const std::string& path) const {
  // Uses find, as operator[] would add an entry with a count of 0 for a path merely asked about,
  // and unloadEffect would then lower that unsigned 0 to a huge number.
  auto found = preloads_.find(path);
  return found == preloads_.end() ? 0 : found->second;
}

}  // namespace engine
