/*
 * Drives the audio facade with a backend that records calls instead of making sound, then compares
 * the record with what was asked for. A call goes from the facade, which looks the path up under a
 * temporary resource root, to the recorder, along with a mark telling whether the file was found.
 * The facade is handed the recorder, and the fixture keeps a plain pointer for looking into it.
 * Facade and file root are shared by the whole process, so each test sets them up afresh and ends
 * with a reset.
 */
#include "engine/audio/AudioEngine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/data/Files.h"
#include "engine/director/ResetForTests.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using engine::AudioEngine;
using engine::Files;
using engine::RecordingAudioBackend;

// The recording backend never decodes, so any bytes stand in for a sound.
class AudioEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Files::instance().setResourceRoot(dir_.path());
    for (const char* path : {"PublicAudio/pubclick.mp3", "CompeteGame/audio/s22bgballoon.mp3"}) {
      // Opening a file for writing does not create its folders, so they have to exist first.
      std::filesystem::create_directories(std::filesystem::path(dir_.path() + path).parent_path());
      std::ofstream(dir_.path() + path) << "sound";
    }
    auto backend = std::make_unique<RecordingAudioBackend>();
    // The plain pointer is taken before the move, which leaves the local unique_ptr empty.
    recorder_ = backend.get();
    AudioEngine::instance().setBackend(std::move(backend));
  }

  void TearDown() override { engine::resetForTests(); }

  // Reduces the record to operation names, so that one comparison covers both order and
  // completeness. Paths, flags and ids are checked separately.
  std::vector<std::string> ops() const {
    std::vector<std::string> names;
    for (const auto& call : recorder_->calls()) names.push_back(call.op);
    return names;
  }

  testing_support::TempDir dir_;
  RecordingAudioBackend* recorder_ = nullptr;
};

TEST_F(AudioEngineTest, RecordsEveryCallWithTheGamesPath) {
  AudioEngine& audio = AudioEngine::instance();
  audio.preloadEffect("PublicAudio/pubclick.mp3");
  audio.playBackgroundMusic("CompeteGame/audio/s22bgballoon.mp3", true);
  unsigned once = audio.playEffect("PublicAudio/pubclick.mp3");
  unsigned looping = audio.playEffect("PublicAudio/pubclick.mp3", true);
  audio.stopEffect(looping);
  audio.pauseAllEffects();
  audio.resumeAllEffects();
  audio.stopAllEffects();
  audio.unloadEffect("PublicAudio/pubclick.mp3");
  audio.stopBackgroundMusic();

  // Zero means nothing was played. The two ids must differ although the file is the same, or
  // stopping the looping sound could not be told from stopping the other one.
  EXPECT_NE(once, 0u);
  EXPECT_NE(looping, 0u);
  EXPECT_NE(once, looping);
  EXPECT_EQ(ops(),
            (std::vector<std::string>{"preloadEffect", "playMusic", "playEffect", "playEffect",
                                      "stopEffect", "pauseAllEffects", "resumeAllEffects",
                                      "stopAllEffects", "unloadEffect", "stopMusic"}));
  // Indices follow the calls above: 0 is the preload, 1 the music, 2 the single effect, 3 the
  // looping one and 4 its stop.
  const auto& calls = recorder_->calls();
  EXPECT_EQ(calls[1].path, "CompeteGame/audio/s22bgballoon.mp3");
  EXPECT_TRUE(calls[1].loop);
  EXPECT_EQ(calls[2].path, "PublicAudio/pubclick.mp3");
  EXPECT_FALSE(calls[2].loop);
  EXPECT_TRUE(calls[3].loop);
  EXPECT_EQ(calls[4].id, looping);
  for (const auto& call : calls) EXPECT_TRUE(call.found) << call.op;
}

TEST_F(AudioEngineTest, MusicStateFollowsPauseResumeAndStop) {
  AudioEngine& audio = AudioEngine::instance();
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  audio.resumeBackgroundMusic();  // nothing to resume
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());

  audio.playBackgroundMusic("CompeteGame/audio/s22bgballoon.mp3", true);
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  audio.pauseBackgroundMusic();
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  // Pausing keeps the track, which is what lets a resume carry on. Stopping clears the path as
  // well, as the end of this test shows.
  EXPECT_EQ(recorder_->musicPath(), "CompeteGame/audio/s22bgballoon.mp3");
  audio.resumeBackgroundMusic();
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  audio.stopBackgroundMusic();
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  EXPECT_EQ(recorder_->musicPath(), "");
}

TEST_F(AudioEngineTest, MissingFilesLogTheirNameAndPlayNothing) {
  AudioEngine& audio = AudioEngine::instance();
  audio.playBackgroundMusic("CompeteGame/audio/s22bgballoon.mp3", true);
  // Drops the record of the music just started, so the count of four below covers the failing
  // calls alone.
  recorder_->clear();

  testing_support::LogCapture capture;
  EXPECT_EQ(audio.playEffect("FlashCard/audio/absent.mp3"), 0u);
  audio.playBackgroundMusic("ListenGame/mp3/absent.mp3", true);
  audio.preloadEffect("");
  audio.unloadEffect("FlashCard/audio/absent.mp3");

  ASSERT_EQ(capture.lines().size(), 3u);  // unloading what is not there is not worth a line
  EXPECT_TRUE(capture.contains("FlashCard/audio/absent.mp3"));
  EXPECT_TRUE(capture.contains("ListenGame/mp3/absent.mp3"));
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());  // the old track does not carry on

  const auto& calls = recorder_->calls();
  // A missing file does not hold a call back: it reaches the backend marked as not found. That is
  // how the running music learns that it has to end.
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].op, "playEffect");
  EXPECT_EQ(calls[0].path, "FlashCard/audio/absent.mp3");
  EXPECT_EQ(calls[1].op, "playMusic");
  for (const auto& call : calls) EXPECT_FALSE(call.found) << call.op;
}

}  // namespace
