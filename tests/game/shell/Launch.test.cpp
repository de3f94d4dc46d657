// Launch with the real first scene: the intro video comes first, the main menu after its end.
#include <gtest/gtest.h>
#include <jni.h>

#include <vector>

#include "Classes/app/AppDelegate.h"
#include "Classes/shell/ANDROIDPlayMovie.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/StageHarness.h"

// The name follows the JNI rule of Java_, package, class and method joined by underscores. It must
// match the definition exactly, or the test will not link.
extern "C" void Java_com_vexmora_nativetools_AndroidToolsForNative_nativePlayMovieEnd(JNIEnv*,
                                                                                      jclass);

namespace {

using testing_support::HostCall;
using testing_support::HostDouble;

// Stands in for the Java side. Both arguments are null, so the entry point has to manage without
// them.
void hostReportsVideoEnd() {
  Java_com_vexmora_nativetools_AndroidToolsForNative_nativePlayMovieEnd(nullptr, nullptr);
}

class LaunchTest : public ::testing::Test {
 protected:
  // A test that never reports the video's end leaves the shared player behind; ending it here,
  // while the stage still exists, keeps it out of the next test.
  void TearDown() override {
    if (ANDROIDPlayMovie* player = ANDROIDPlayMovie::sharePlayer()) player->moviePlayEnd();
  }
  testing_support::StageHarness stage;
  AppDelegate app;
};

TEST_F(LaunchTest, FixesTheStageAndAsksForTheIntroVideoBeforeAnyScene) {
  engine::Director& director = engine::Director::instance();
  // Set to values that launch must overwrite, so the checks below cannot pass on leftovers.
  director.setDisplayStats(true);
  director.setAnimationInterval(0.5);

  EXPECT_TRUE(app.applicationDidFinishLaunching());
  EXPECT_EQ(director.getDesignSize(), engine::Size(1280, 768));
  EXPECT_FALSE(director.isDisplayStats());
  EXPECT_DOUBLE_EQ(director.getAnimationInterval(), 1.0 / 60);
  // The same method name as the bridge's integer call, but with the "()V" signature and no
  // argument.
  HostCall intro{HostDouble::kActivity, "sendMSG_PlayVedio", "()V", std::nullopt, std::nullopt};
  EXPECT_EQ(stage.host().calls(), std::vector<HostCall>{intro});

  stage.advance(2.0);
  EXPECT_EQ(stage.scene(), nullptr) << "only the host's video shows until it ends";
  EXPECT_EQ(director.sceneStackSize(), 0u);
}

TEST_F(LaunchTest, TheMainMenuRunsOnceTheHostReportsTheEndAndASecondReportDoesNothing) {
  ASSERT_TRUE(app.applicationDidFinishLaunching());
  stage.advance(0.5);

  hostReportsVideoEnd();
  EXPECT_TRUE(stage.logs().contains("########ANDROIDPlayMovie  removeMoviePlayer"));
  EXPECT_EQ(ANDROIDPlayMovie::sharePlayer(), nullptr);
  // The menu scene takes over on the next frame, so the layer is looked up only after it.
  stage.frame();
  ASSERT_NE(stage.layer(), nullptr);
  EXPECT_STREQ(stage.layer()->typeName(), "VXMainScene");
  EXPECT_TRUE(stage.audio().musicPlaying());

  engine::Node* menu = stage.layer();
  hostReportsVideoEnd();
  stage.frame();
  EXPECT_EQ(stage.layer(), menu);
  // Still one scene: the second report neither replaced the menu nor pushed another on top.
  EXPECT_EQ(engine::Director::instance().sceneStackSize(), 1u);
}

}  // namespace
