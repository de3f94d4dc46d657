// Background and foreground: what the handlers pause and resume, and that routing waits for the
// app to come back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/app/AppDelegate.h"
#include "Classes/shell/LoadingLayer.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "tests/support/StageHarness.h"

namespace {

// Calls the app delegate's background and foreground handlers directly and reads their effect from
// the recorded audio calls, the shared director and the scene on stage. Each test gets its own
// harness and delegate; the harness is declared first, so it is built before the delegate and
// outlives it. The order of calls matters: the foreground checks only mean something once the
// background handler has run.
class LifecycleTest : public ::testing::Test {
 protected:
  testing_support::StageHarness stage;
  AppDelegate app;
};

TEST_F(LifecycleTest, BackgroundPausesMusicAndStopsEffectsForegroundResumesOnlyTheMusic) {
  engine::AudioEngine& audio = engine::AudioEngine::instance();
  engine::Director& director = engine::Director::instance();
  audio.playBackgroundMusic("CompeteGame/audio/s22bgballoon.mp3", true);
  audio.playEffect("PublicAudio/pubclick.mp3");
  // Drops the calls made by starting the music and the click, so the exact comparison below sees
  // the handler's calls alone.
  stage.audio().clear();

  app.applicationDidEnterBackground();
  EXPECT_EQ(stage.audioLog(), (std::vector<std::string>{"pauseMusic", "stopAllEffects"}));
  EXPECT_FALSE(director.isAnimating());
  EXPECT_TRUE(director.isPaused());

  stage.audio().clear();
  app.applicationWillEnterForeground();
  EXPECT_EQ(stage.audioLog(), std::vector<std::string>{"resumeMusic"});
  EXPECT_TRUE(director.isAnimating());
  EXPECT_FALSE(director.isPaused());
  EXPECT_TRUE(stage.audio().musicPlaying());
  EXPECT_EQ(stage.audio().musicPath(), "CompeteGame/audio/s22bgballoon.mp3");
}

TEST_F(LifecycleTest, TimeInTheBackgroundDoesNotCountTowardsTheLoadingDelay) {
  LoadingLayer* loading = LoadingLayer::initWithTargetLayer(kTargetMainMenu);
  stage.run(loading);
  stage.advance(0.3);

  app.applicationDidEnterBackground();
  stage.advance(5.0);
  EXPECT_EQ(stage.scene(), loading);

  app.applicationWillEnterForeground();
  // 0.3 s ran before the pause, so this makes 0.55 s, still short of the 0.6 s delay; the next 0.1
  // s makes 0.65 s and passes it.
  stage.advance(0.25);
  EXPECT_EQ(stage.scene(), loading) << "the remaining delay still has to pass";
  stage.advance(0.1);
  ASSERT_NE(stage.layer(), nullptr);
  EXPECT_STREQ(stage.layer()->typeName(), "VXMainScene");
}

}  // namespace
