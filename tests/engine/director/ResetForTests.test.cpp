// resetForTests(): every engine service dirtied the way a test would leave it, then one call puts
// each back as at first use.
#include "engine/director/ResetForTests.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/action/ActionManager.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Notifications.h"
#include "engine/core/Seams.h"
#include "engine/data/Files.h"
#include "engine/director/Director.h"
#include "engine/input/Keypad.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/net/HttpClient.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/StageSize.h"
#include "engine/scene/TextureCache.h"
#include "tests/support/TempDir.h"

namespace {

// Each value set here differs from the one expected after the reset (design width 1024 against
// 1280, interval 0.5 against 1/60), so a setting the reset skipped would show.
TEST(ResetForTests, PutsEveryServiceBackAsAtStart) {
  // Two directories tell the sources of the writable path apart: one is set by a direct call, the
  // other is known only through the environment variable.
  testing_support::TempDir writable, fromEnvironment;
  ::setenv("OPPOSITES_WRITABLE", fromEnvironment.path().c_str(), 1);
  engine::Director& director = engine::Director::instance();

  // Dirty everything a test touches.
  director.setDesignResolution(1024, 512);
  director.setFrameSize(300, 200);
  director.setAnimationInterval(0.5);
  director.setRenderer(engine::Renderer::createOffscreen(64, 64));
  engine::Scene* scene = engine::Scene::create();
  engine::Layer* layer = engine::Layer::create();
  layer->setTouchEnabled(true);
  layer->setKeypadEnabled(true);
  scene->addChild(layer);
  director.runWithScene(scene);
  director.mainLoop(1.0 / 60);
  // No frame runs between here and the reset, so the action and the timer are both still pending
  // when it is called.
  layer->runAction(engine::MoveBy::create(10, engine::Vec2(1, 1)));
  layer->schedule(
      "tick", [](float) {}, 1);
  director.pause();
  engine::SpriteFrameCache::instance().addSpriteFramesWithFile("UnitMenu/image/unitMenu.plist");
  // A local's address serves as the observer's identity, and the empty call-back is enough because
  // the later checks read the record of posts.
  engine::NotificationCenter::instance().addObserver(&writable, "ping", [] {});
  engine::NotificationCenter::instance().post("ping");
  engine::AudioEngine::instance().setBackend(std::make_unique<engine::RecordingAudioBackend>());
  engine::AudioEngine::instance().playBackgroundMusic("PublicAudio/pubclick.mp3");
  engine::HttpClient::instance().setTimeouts(1, 2);
  engine::seams::setWallClock([] { return 42L; });
  engine::seams::setFrameClock([] { return 7.0; });
  engine::seams::setRandom32([] { return 5u; });
  // Changed only after the plist above has been loaded, since that relative path needs the real
  // resources.
  engine::Files::instance().setResourceRoot("/nowhere/");
  engine::Files::instance().setWritablePath(writable.path());
  // Without a loaded texture the later check for an empty cache would pass without proving
  // anything.
  ASSERT_GT(engine::TextureCache::instance().size(), 0u);

  engine::resetForTests();

  EXPECT_EQ(director.getRunningScene(), nullptr);
  EXPECT_FALSE(director.hasPendingSceneChange());
  EXPECT_EQ(director.renderer(), nullptr);
  EXPECT_FALSE(director.isPaused());
  EXPECT_TRUE(director.isAnimating());
  EXPECT_TRUE(director.isMainLoopRunning());
  EXPECT_EQ(director.frameCount(), 0u);
  EXPECT_EQ(director.getDesignSize().width, 1280);
  // The height is read through the free function and the width through the director, so both ways
  // of asking for the design size are covered.
  EXPECT_EQ(engine::stageDesignSize().height, 768);
  EXPECT_EQ(director.getFrameSize().width, 1280);
  EXPECT_DOUBLE_EQ(director.getAnimationInterval(), 1.0 / 60);
  EXPECT_EQ(engine::ActionManager::instance().size(), 0u);
  EXPECT_EQ(engine::Scheduler::instance().size(), 0u);
  EXPECT_EQ(engine::TouchDispatcher::instance().handlerCount(), 0u);
  EXPECT_EQ(engine::KeypadDispatcher::instance().size(), 0u);
  EXPECT_EQ(engine::SpriteFrameCache::instance().size(), 0u);
  EXPECT_EQ(engine::TextureCache::instance().size(), 0u);
  EXPECT_EQ(engine::NotificationCenter::instance().postedCount("ping"), 0u);
  EXPECT_EQ(engine::NotificationCenter::instance().postRecordSize(), 0u);
  // The pointer form of dynamic_cast gives null for another backend type, and the ASSERT then
  // stops the test before the pointer is used.
  auto* audio =
      dynamic_cast<engine::RecordingAudioBackend*>(&engine::AudioEngine::instance().backend());
  ASSERT_NE(audio, nullptr) << "tests never open the sound device";
  EXPECT_TRUE(audio->calls().empty());
  EXPECT_EQ(engine::HttpClient::instance().inFlight(), 0u);
  EXPECT_NE(engine::seams::wallClockSeconds(), 42L);
  EXPECT_NE(engine::seams::frameClockSeconds(), 7.0);
  // The root is compared only if the variable is set; "/a/res" is expected back as "/a/res/".
  const char* resources = std::getenv("OPPOSITES_RESOURCES");
  if (resources) {
    EXPECT_EQ(engine::Files::instance().resourceRoot(), std::string(resources) + "/");
  }
  EXPECT_EQ(engine::Files::instance().writablePath(), fromEnvironment.path());
  ::unsetenv("OPPOSITES_WRITABLE");
  // The variable is removed first, so that this second reset does not pick up the temporary
  // directory again, which goes away with this test.
  engine::Files::instance().resetForTesting();
}

}  // namespace
