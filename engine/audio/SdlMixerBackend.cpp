/*
 * Plays music and effects through SDL_mixer, opening the device on the first call that has a sound
 * to play or load. If that fails, the backend stays silent for good and later calls do nothing.
 * Decoded effects are cached by full path and shared by all their plays, while a table with one
 * entry per mixer channel records which effect id was last started there. Ids are turned back into
 * channels through that table.
 */
#include "engine/audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#if defined(__linux__)
#include <dlfcn.h>
#endif

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kFirstChannelCount = 16;
// Past this many sounding effects a new one is dropped rather than the mixer growing forever.
constexpr int kMostChannels = 256;

#if defined(__linux__)
extern "C" void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// On a machine without a sound card ALSA's library prints a screen of its own configuration
// errors while SDL looks for a device; SDL's error says the same in one line, which we log. SDL
// loads ALSA at run time, so we do too, and only to hand it a handler that drops its messages
// (the library stays loaded: SDL keeps using it).
void quietAlsaMessages() {
  // Set before the attempt, so a machine without the library is asked only once.
  static bool done = false;
  if (done) return;
  done = true;
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!alsa) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  auto setHandler = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
  if (setHandler) setHandler(&ignoreAlsaMessage);
}
#else
void quietAlsaMessages() {}
#endif

}  // namespace

SdlMixerBackend::~SdlMixerBackend() {
  // Only an open backend holds anything: a failed open has already undone its own steps. Sounds
  // are halted and freed while the device is still open, and the libraries are closed after that,
  // in the reverse order of ensureOpen.
  if (state_ != State::Open) return;
  Mix_HaltChannel(-1);
  freeMusic();
  for (auto& entry : chunks_) Mix_FreeChunk(entry.second);
  chunks_.clear();
  preloaded_.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixerBackend::ensureOpen() {
  // Both outcomes are remembered. A failed open is not tried again, so the log gets one line and
  // not one per sound.
  if (state_ != State::Closed) return state_ == State::Open;
  quietAlsaMessages();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log("audio: no audio device (%s); sound is off", SDL_GetError());
    state_ = State::Silent;
    return false;
  }
  // Decoders missing here only make their files fail to load, each with its own line.
  Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
  // The 2 asks for stereo output; it is unrelated to the mixing channels allocated below, which
  // limit how many effects sound at once.
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    log("audio: no audio device (%s); sound is off", Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    state_ = State::Silent;
    return false;
  }
  int channels = Mix_AllocateChannels(kFirstChannelCount);
  // One entry for each mixer channel, at the same index; 0 means that no effect has been started
  // there yet.
  channelEffect_.assign(static_cast<size_t>(channels), 0);
  state_ = State::Open;
  return true;
}

void SdlMixerBackend::freeMusic() {
  if (!music_) return;
  Mix_HaltMusic();
  Mix_FreeMusic(music_);
  music_ = nullptr;
}

void SdlMixerBackend::playMusic(const SoundFile& file, bool loop) {
  // Stopping needs no device, so a missing file does not open one.
  if (!file.found) {
    stopMusic();
    return;
  }
  if (!ensureOpen()) return;
  freeMusic();
  music_ = Mix_LoadMUS(file.fullPath.c_str());
  if (!music_) {
    log("audio: cannot load music %s: %s", file.gamePath.c_str(), Mix_GetError());
    return;
  }
  // For music the count is the number of times to play, so 1 plays once; -1 loops until stopped.
  if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) {
    log("audio: cannot play music %s: %s", file.gamePath.c_str(), Mix_GetError());
    freeMusic();
  }
}

void SdlMixerBackend::stopMusic() {
  if (state_ == State::Open) freeMusic();
}

void SdlMixerBackend::pauseMusic() {
  if (state_ == State::Open && music_) Mix_PauseMusic();
}

void SdlMixerBackend::resumeMusic() {
  if (state_ == State::Open && music_) Mix_ResumeMusic();
}

bool SdlMixerBackend::isMusicPlaying() const {
  // SDL_mixer counts paused music as playing, so the pause has to be asked about separately.
  return state_ == State::Open && music_ && Mix_PlayingMusic() && !Mix_PausedMusic();
}

// Answers the cached sound or decodes and caches it. The cache owns the chunk, so callers must not
// free it. A failed load is not cached: the next play tries again and logs again.
Mix_Chunk* SdlMixerBackend::chunkFor(const SoundFile& file) {
  auto cached = chunks_.find(file.fullPath);
  if (cached != chunks_.end()) return cached->second;
  Mix_Chunk* chunk = Mix_LoadWAV(file.fullPath.c_str());
  if (!chunk) {
    log("audio: cannot load effect %s: %s", file.gamePath.c_str(), Mix_GetError());
    return nullptr;
  }
  chunks_.emplace(file.fullPath, chunk);
  return chunk;
}

// Lets SDL_mixer pick a free channel, and when there is none doubles the number of channels and
// tries once more: 16, 32, 64 and so on up to the limit. The id table grows with the mixer, since
// the caller writes to it at the channel answered here.
int SdlMixerBackend::startOnFreeChannel(Mix_Chunk* chunk, bool loop) {
  // For effects the count is of extra repeats, so 0 plays once, unlike the count for music.
  int loops = loop ? -1 : 0;
  int channel = Mix_PlayChannel(-1, chunk, loops);
  if (channel >= 0) return channel;
  int count = static_cast<int>(channelEffect_.size());
  if (count >= kMostChannels) return -1;
  count = Mix_AllocateChannels(count * 2 > kMostChannels ? kMostChannels : count * 2);
  channelEffect_.resize(static_cast<size_t>(count), 0);
  return Mix_PlayChannel(-1, chunk, loops);
}

unsigned SdlMixerBackend::playEffect(const SoundFile& file, bool loop) {
  if (!file.found || !ensureOpen()) return 0;
  Mix_Chunk* chunk = chunkFor(file);
  if (!chunk) return 0;
  int channel = startOnFreeChannel(chunk, loop);
  if (channel < 0) {
    log("audio: no free channel for %s: %s", file.gamePath.c_str(), Mix_GetError());
    return 0;
  }
  unsigned id = nextEffectId_++;
  if (nextEffectId_ == 0) nextEffectId_ = 1;
  // Overwrites the id of whatever played here before, so a late stopEffect with that older id
  // finds no channel and cannot cut off the new sound.
  channelEffect_[static_cast<size_t>(channel)] = id;
  return id;
}

int SdlMixerBackend::channelOf(unsigned id) const {
  // 0 marks unused channels in the table, so searching for it would find one of those.
  if (id == 0) return -1;
  for (size_t channel = 0; channel < channelEffect_.size(); ++channel) {
    if (channelEffect_[channel] == id) return static_cast<int>(channel);
  }
  return -1;
}

void SdlMixerBackend::stopEffect(unsigned id) {
  if (state_ != State::Open) return;
  int channel = channelOf(id);
  if (channel >= 0) Mix_HaltChannel(channel);
}

bool SdlMixerBackend::isEffectPlaying(unsigned id) const {
  if (state_ != State::Open) return false;
  int channel = channelOf(id);
  // An id stays in the table after its effect has ended, so finding the channel is not enough; the
  // mixer has to confirm that it still sounds.
  return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlMixerBackend::pauseAllEffects() {
  if (state_ == State::Open) Mix_Pause(-1);
}

void SdlMixerBackend::resumeAllEffects() {
  if (state_ == State::Open) Mix_Resume(-1);
}

void SdlMixerBackend::stopAllEffects() {
  if (state_ == State::Open) Mix_HaltChannel(-1);
}

void SdlMixerBackend::preloadEffect(const SoundFile& file) {
  // Marked only once the sound is decoded. If an earlier play has already cached it, this just
  // adds the mark that keeps forgetIdleEffects from freeing it.
  if (file.found && ensureOpen() && chunkFor(file)) preloaded_.insert(file.fullPath);
}

void SdlMixerBackend::forgetIdleEffects() {
  if (state_ != State::Open) return;
  for (auto it = chunks_.begin(); it != chunks_.end();) {
    bool playing = false;
    for (int channel = 0; channel < static_cast<int>(channelEffect_.size()) && !playing;
         ++channel) {
      // Mix_GetChunk answers the last chunk used on a channel even after it has ended, so it
      // counts only together with Mix_Playing. A paused channel still counts as playing, which
      // keeps a paused effect's sound in memory.
      playing = Mix_Playing(channel) && Mix_GetChunk(channel) == it->second;
    }
    if (playing || preloaded_.count(it->first)) {
      ++it;
      continue;
    }
    Mix_FreeChunk(it->second);
    // Erasing answers the next entry, so the loop moves on without using the removed one.
    it = chunks_.erase(it);
  }
}

void SdlMixerBackend::unloadEffect(const SoundFile& file) {
  if (state_ != State::Open) return;
  // Looked up by path without asking whether the file was found, so a sound can be unloaded even
  // if its file has since gone from disk.
  auto cached = chunks_.find(file.fullPath);
  if (cached == chunks_.end()) return;
  // SDL_mixer halts every channel still playing the chunk before freeing it.
  Mix_FreeChunk(cached->second);
  chunks_.erase(cached);
  preloaded_.erase(file.fullPath);
}

}  // namespace engine
