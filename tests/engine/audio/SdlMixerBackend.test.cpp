/*
 * Plays generated WAV files through the SDL mixer backend and checks channels, effect ids, the
 * store of decoded sounds and what gets logged. The driver is picked through an environment
 * variable, so an AudioDriver has to exist before the backend opens a device, and outlive it. The
 * dummy driver plays without hardware, while two tests choose a setup in which opening must fail.
 * Most tests hand the backend a ready-made SoundFile, and the last one comes in through the
 * facade. Where a test expects success, an empty log capture is part of the proof.
 */
#include "engine/audio/SdlMixerBackend.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/data/Files.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using engine::SdlMixerBackend;
using engine::SoundFile;

// Writes the lowest byte first whatever the machine's own order: 22050 is 0x5622 and goes out in
// four bytes as 22 56 00 00. The count must not exceed 4, because shifting a 32-bit value by 32 or
// more is undefined.
void putLittleEndian(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// 0.1 s of a 440 Hz tone, 16-bit mono PCM.
std::string tinyWav() {
  const uint32_t rate = 22050;
  // A tenth of 22050 is 2205 samples, which at two bytes each make 4410 bytes of data.
  const uint32_t samples = rate / 10;
  std::string data;
  for (uint32_t i = 0; i < samples; ++i) {
    auto sample = static_cast<int16_t>(8000 * std::sin(2 * M_PI * 440 * i / rate));
    // Negative samples go out in two's complement: -2 becomes 0xFFFE and is written as FE FF.
    putLittleEndian(data, static_cast<uint16_t>(sample), 2);
  }
  std::string wav = "RIFF";
  // The size counts what follows this field: 4 bytes for WAVE, 24 for the format chunk and 8 for
  // the data chunk's head make 36, plus 4410 of samples gives 4446.
  putLittleEndian(wav, 36 + static_cast<uint32_t>(data.size()), 4);
  wav += "WAVEfmt ";
  putLittleEndian(wav, 16, 4);        // format chunk size
  putLittleEndian(wav, 1, 2);         // PCM
  putLittleEndian(wav, 1, 2);         // channels
  putLittleEndian(wav, rate, 4);      // sample rate
  putLittleEndian(wav, rate * 2, 4);  // byte rate
  putLittleEndian(wav, 2, 2);         // block align
  putLittleEndian(wav, 16, 2);        // bits per sample
  wav += "data";
  putLittleEndian(wav, static_cast<uint32_t>(data.size()), 4);
  return wav + data;
}

// Picks the SDL audio driver for one test and puts the previous choice back.
class AudioDriver {
 public:
  explicit AudioDriver(const char* name) {
    // The old value is copied because the pointer from getenv may no longer hold once setenv has
    // run. An empty optional means the variable was not set, which differs from being set to an
    // empty text.
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) saved_ = old;
    setenv("SDL_AUDIODRIVER", name, 1);
  }
  ~AudioDriver() {
    if (saved_) {
      setenv("SDL_AUDIODRIVER", saved_->c_str(), 1);
    } else {
      unsetenv("SDL_AUDIODRIVER");
    }
  }

 private:
  std::optional<std::string> saved_;
};

class SdlMixerBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ofstream(dir_.path() + "tiny.wav", std::ios::binary) << tinyWav();
    // Starts like a WAV file but has no valid content, so it is found and opened and fails only
    // when decoded.
    std::ofstream(dir_.path() + "broken.wav", std::ios::binary) << "RIFF this is no sound";
  }

  // The name given by the game and the place on disk differ on purpose: a log line with the
  // Sounds/ prefix proves that the game's name is reported and not the disk path.
  SoundFile file(const std::string& name) const {
    return SoundFile{"Sounds/" + name, dir_.path() + name, true};
  }

  testing_support::TempDir dir_;
};

TEST_F(SdlMixerBackendTest, PlaysMusicOnTheDummyDevice) {
  // Declared before the backend and therefore destroyed after it, so the variable keeps its value
  // for as long as the backend lives.
  AudioDriver driver("dummy");
  testing_support::LogCapture capture;
  SdlMixerBackend backend;
  EXPECT_FALSE(backend.isMusicPlaying());
  backend.playMusic(file("tiny.wav"), true);
  EXPECT_TRUE(backend.isOpen());
  EXPECT_TRUE(backend.isMusicPlaying());
  backend.pauseMusic();
  EXPECT_FALSE(backend.isMusicPlaying());
  backend.resumeMusic();
  EXPECT_TRUE(backend.isMusicPlaying());

  SoundFile missing = file("absent.wav");
  missing.found = false;
  backend.playMusic(missing, true);  // replaces the track with silence
  EXPECT_FALSE(backend.isMusicPlaying());

  backend.playMusic(file("tiny.wav"), true);
  backend.stopMusic();
  EXPECT_FALSE(backend.isMusicPlaying());
  EXPECT_TRUE(capture.lines().empty());
}

TEST_F(SdlMixerBackendTest, EffectsGetTheirOwnChannelsBeyondTheFirstAllocation) {
  AudioDriver driver("dummy");
  testing_support::LogCapture capture;
  SdlMixerBackend backend;
  backend.preloadEffect(file("tiny.wav"));

  std::vector<unsigned> ids;
  // Looping keeps these 0.1 s sounds from ending by themselves before the checks below get to
  // them.
  for (int i = 0; i < 40; ++i) ids.push_back(backend.playEffect(file("tiny.wav"), true));
  // A set drops duplicates, so equal sizes mean that 40 different ids were given out.
  EXPECT_EQ(std::set<unsigned>(ids.begin(), ids.end()).size(), ids.size());
  for (unsigned id : ids) {
    EXPECT_NE(id, 0u);
    EXPECT_TRUE(backend.isEffectPlaying(id)) << id;
  }

  backend.stopEffect(ids[3]);
  EXPECT_FALSE(backend.isEffectPlaying(ids[3]));
  EXPECT_TRUE(backend.isEffectPlaying(ids[4]));

  // The freed channel goes to a new effect; the old id must not stop it.
  unsigned reused = backend.playEffect(file("tiny.wav"), true);
  // An id stands for one play and not for a channel. If it were just the channel, this late stop
  // would silence the new sound.
  backend.stopEffect(ids[3]);
  EXPECT_TRUE(backend.isEffectPlaying(reused));

  backend.pauseAllEffects();
  backend.resumeAllEffects();
  EXPECT_TRUE(backend.isEffectPlaying(reused));
  backend.stopAllEffects();
  for (unsigned id : ids) EXPECT_FALSE(backend.isEffectPlaying(id));

  unsigned again = backend.playEffect(file("tiny.wav"), true);
  backend.unloadEffect(file("tiny.wav"));
  // Unloading must also stop a sound that is still looping, since the channel would otherwise go
  // on reading samples that are gone.
  EXPECT_FALSE(backend.isEffectPlaying(again));
  EXPECT_NE(backend.playEffect(file("tiny.wav"), false), 0u);  // loads again after unload
  EXPECT_TRUE(capture.lines().empty());
}

TEST_F(SdlMixerBackendTest, IdleEffectsAreForgottenButPreloadedAndPlayingOnesKept) {
  AudioDriver driver("dummy");
  testing_support::LogCapture capture;
  // The bytes are the same but the names differ, which gives three entries in the store of decoded
  // effects.
  for (const char* name : {"kept.wav", "playing.wav", "done.wav"}) {
    std::ofstream(dir_.path() + name, std::ios::binary) << tinyWav();
  }
  SdlMixerBackend backend;
  backend.preloadEffect(file("kept.wav"));
  const unsigned playing = backend.playEffect(file("playing.wav"), true);
  // Played and stopped at once, this one is decoded but neither preloaded nor playing, so it is
  // the single entry that may be forgotten first.
  backend.stopEffect(backend.playEffect(file("done.wav"), true));
  ASSERT_EQ(backend.decodedEffects(), 3u);
  backend.forgetIdleEffects();
  EXPECT_EQ(backend.decodedEffects(), 2u);
  EXPECT_TRUE(backend.isEffectPlaying(playing)) << "a forgotten effect must not stop one";
  // Being heard was the only thing that kept this sound, so after the stop the next sweep takes it
  // and the count goes from 2 to 1.
  backend.stopEffect(playing);
  backend.forgetIdleEffects();
  EXPECT_EQ(backend.decodedEffects(), 1u) << "the preloaded one stays";
  backend.unloadEffect(file("kept.wav"));
  backend.forgetIdleEffects();
  EXPECT_EQ(backend.decodedEffects(), 0u);
  EXPECT_NE(backend.playEffect(file("done.wav"), false), 0u) << "decoded again when played";
  EXPECT_TRUE(capture.lines().empty());
}

TEST_F(SdlMixerBackendTest, UndecodableFilesLogTheirNameAndPlayNothing) {
  AudioDriver driver("dummy");
  testing_support::LogCapture capture;
  SdlMixerBackend backend;
  EXPECT_EQ(backend.playEffect(file("broken.wav"), false), 0u);
  backend.playMusic(file("broken.wav"), true);
  EXPECT_FALSE(backend.isMusicPlaying());
  // One line comes from the effect and one from the music, as the two are loaded by separate
  // calls.
  ASSERT_EQ(capture.lines().size(), 2u);
  for (const auto& line : capture.lines())
    EXPECT_NE(line.find("Sounds/broken.wav"), std::string::npos);
}

TEST_F(SdlMixerBackendTest, WithoutADeviceItIsSilentAfterOneLogLine) {
  // SDL has no driver of this name, so opening the device fails on any machine.
  AudioDriver driver("no-such-driver");
  testing_support::LogCapture capture;
  {
    // The inner scope destroys the backend before the lines are counted, so its destructor must
    // stay quiet too.
    SdlMixerBackend backend;
    backend.preloadEffect(file("tiny.wav"));
    EXPECT_EQ(backend.playEffect(file("tiny.wav"), true), 0u);
    backend.playMusic(file("tiny.wav"), true);
    EXPECT_FALSE(backend.isMusicPlaying());
    backend.pauseMusic();
    backend.resumeMusic();
    // No effect was started, so this id belongs to nothing and must be ignored.
    backend.stopEffect(1);
    backend.pauseAllEffects();
    backend.resumeAllEffects();
    backend.stopAllEffects();
    backend.unloadEffect(file("tiny.wav"));
    backend.stopMusic();
    EXPECT_FALSE(backend.isOpen());
  }
  // A dozen calls share a single line: the failure is reported once and not again for each sound.
  EXPECT_EQ(capture.lines().size(), 1u);
}

// Sets an environment variable for one test and puts the previous value back.
class ScopedVariable {
 public:
  // Keeps the name as a plain pointer that the destructor reads again, so the text must outlive
  // the object, as a string literal does. The value needs no such care, because setenv copies it.
  ScopedVariable(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) saved_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedVariable() {
    if (saved_) {
      setenv(name_, saved_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

// What the process writes to its standard error while the object lives.
class StderrCapture {
 public:
  // Works on descriptor 2 itself, so output that a C library sends to standard error is caught as
  // well. The flush first lets earlier text go to its old place.
  explicit StderrCapture(const std::string& path) : path_(path) {
    std::fflush(stderr);
    saved_ = dup(2);
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // From here descriptor 2 refers to the file by itself, which is why the extra descriptor can
    // be closed.
    dup2(file, 2);
    close(file);
  }
  ~StderrCapture() { restore(); }
  // Ends the capture before reading, so the text is complete on disk and later output goes to the
  // real standard error again.
  std::string text() {
    restore();
    std::ifstream in(path_);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

 private:
  void restore() {
    // A value of -1 means already restored. The destructor runs after text() has done the work,
    // and without this test it would duplicate and close a stale descriptor.
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, 2);
    close(saved_);
    saved_ = -1;
  }
  std::string path_;
  int saved_ = -1;
};

// A machine without a sound card: ALSA finds no device to open. Its library would print a
// screen of configuration errors of its own; the game says so in its one line only.
TEST_F(SdlMixerBackendTest, WithoutASoundCardOnlyTheOneLineIsPrinted) {
  AudioDriver driver("alsa");
  std::ofstream(dir_.path() + "asound.conf") << "# no cards here\n";
  // Points ALSA at a configuration that defines no device, so opening fails even on a machine that
  // has a sound card.
  ScopedVariable config("ALSA_CONFIG_PATH", dir_.path() + "asound.conf");
  testing_support::LogCapture capture;
  StderrCapture stderrText(dir_.path() + "stderr.txt");
  {
    SdlMixerBackend backend;
    EXPECT_EQ(backend.playEffect(file("tiny.wav"), false), 0u);
    EXPECT_FALSE(backend.isOpen());
  }
  // The library's messages would land here. The game's own line is looked for in the log capture
  // instead.
  EXPECT_EQ(stderrText.text(), "");
  ASSERT_EQ(capture.lines().size(), 1u);
  EXPECT_NE(capture.lines()[0].find("no audio device"), std::string::npos);
}

TEST_F(SdlMixerBackendTest, TheFacadeResolvesPathsForTheRealBackend) {
  AudioDriver driver("dummy");
  engine::Files::instance().setResourceRoot(dir_.path());
  engine::AudioEngine& audio = engine::AudioEngine::instance();
  audio.setBackend(std::make_unique<SdlMixerBackend>());
  audio.playBackgroundMusic("tiny.wav", true);
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  EXPECT_NE(audio.playEffect("tiny.wav"), 0u);
  // Takes the real backend out of the shared facade while the dummy driver is still chosen, so
  // that later tests do not inherit a device.
  audio.setBackend(std::make_unique<engine::RecordingAudioBackend>());
  engine::Files::instance().resetForTesting();
}

}  // namespace
