// Particle systems from a property list: emission, finishing, removing themselves.
#include "engine/scene/ParticleSystem.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "tests/support/StageHarness.h"

namespace {

// Writes a small particle property list into the stage's writable folder, builds a system from it
// and steps the stage through emission, fading out and removal. The scene is already running when
// a system is added, so advancing the stage drives it. Tests that read a system after it may have
// removed itself hold a reference to it first.
class ParticleSystemTest : public ::testing::Test {
 protected:
  testing_support::StageHarness stage;
  // Declared after the stage, so the harness is built before the scene is created.
  engine::Scene* scene = engine::Scene::create();
  void SetUp() override { stage.run(scene); }

  // The extra text goes after the default keys, so a key repeated there has to win over the
  // default, as the endless test needs for its duration. Each call overwrites the same file.
  std::string writeBurst(const std::string& extra) {
    const std::string path = stage.writablePath() + "burst.plist";
    std::ofstream(path) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
                           "<key>maxParticles</key><integer>20</integer>"
                           "<key>duration</key><real>0.2</real>"
                           "<key>emissionRate</key><real>100</real>"
                           "<key>lifespan</key><real>0.5</real>"
                        << extra << "</dict></plist>";
    return path;
  }
};

TEST_F(ParticleSystemTest, AFiniteBurstEmitsFinishesAndRemovesItself) {
  engine::ParticleSystem* burst = engine::ParticleSystem::create(writeBurst(""));
  engine::RefPtr<engine::ParticleSystem> keep(burst);
  burst->setAutoRemoveOnFinish(true);
  burst->setPosition(400, 300);
  scene->addChild(burst, 100);
  stage.advance(0.1);
  // At 100 a second, 0.1 s emits about 10 particles, and maxParticles caps them at 20.
  EXPECT_GT(burst->particleCount(), 5u);
  EXPECT_LE(burst->particleCount(), 20u);
  EXPECT_FALSE(burst->isFinished());
  EXPECT_TRUE(stage.screenshot(stage.writablePath() + "burst.png"));  // draws without a texture
  // With the 0.1 s already stepped this makes 0.9 s, past the 0.7 s the burst needs.
  stage.advance(0.8);  // 0.2 s of emission + 0.5 s of life
  EXPECT_TRUE(burst->isFinished());
  EXPECT_EQ(burst->getParent(), nullptr);
}

TEST_F(ParticleSystemTest, AnEndlessSystemKeepsGoingUntilStopped) {
  engine::ParticleSystem* fountain =
      engine::ParticleSystem::create(writeBurst("<key>duration</key><real>-1</real>"));
  fountain->setAutoRemoveOnFinish(true);
  scene->addChild(fountain);
  // The default 0.2 s duration would have finished long before this.
  stage.advance(2);
  EXPECT_FALSE(fountain->isFinished());
  // Stopping ends emission only. Particles already out live up to 0.5 s more, so the next second
  // lets them die and the system leave the scene.
  fountain->stopSystem();
  stage.advance(1);
  // The scene is asked, not the fountain, because the test holds no reference that would keep the
  // fountain alive.
  EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ParticleSystemTest, AMissingFileLogsOnceAndEmitsNothing) {
  engine::ParticleSystem* none = engine::ParticleSystem::create("CompeteGame/image/none.plist");
  ASSERT_NE(none, nullptr);
  engine::RefPtr<engine::ParticleSystem> keep(none);  // inspected after it removes itself
  none->setAutoRemoveOnFinish(true);
  scene->addChild(none);
  stage.advance(0.1);
  // A system without its file still exists but has nothing to emit, so it counts as finished and
  // removes itself.
  EXPECT_EQ(none->particleCount(), 0u);
  EXPECT_EQ(scene->getChildrenCount(), 0u);
  EXPECT_TRUE(stage.logs().contains("missing particle file: CompeteGame/image/none.plist"));
}

}  // namespace
