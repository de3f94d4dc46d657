// Particle files with extreme numbers. Colours that are not numbers reached a float-to-byte
// conversion (undefined); a huge particle made SDL's software renderer allocate a surface the
// size of its destination (gigabytes), or read outside its texture once a corner lay some 90,000
// pixels out or a tinted one covered some 2^30 square pixels; a count of a billion particles was
// reserved up front. Colours now clamp, copies past 4096 pixels are cut to the texels that can
// show (as triangles where that cuts nothing), quads larger than 2^28 square pixels or reaching
// past 32768 pixels are not drawn, and an emitter holds at most 10000 particles.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/core/Ref.h"
#include "engine/data/Value.h"
#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "tests/support/LogCapture.h"
#include "tests/support/StageHarness.h"

namespace {

using engine::Value;

// One particle, born at once in the middle of the stage, that lives for the whole test.
Value oneParticle(Value::Dictionary extra) {
  Value file(Value::Dictionary{{"maxParticles", 1},
                               {"emissionRate", 1000.0},
                               {"lifespan", 100.0},
                               {"speed", 0.0},
                               {"startColorAlpha", 1.0},
                               {"endColorAlpha", 1.0}});
  for (auto& [key, value] : extra) file.set(key, value);
  return file;
}

class ParticleExtremesTest : public ::testing::Test {
 protected:
  // Draws one frame of an emitter from `file` and answers the renderer's counters.
  engine::DrawCounters draw(const Value& file) {
    engine::Scene* scene = engine::Scene::create();
    auto* emitter = new engine::ParticleSystem();
    emitter->initWithDictionary(file, "Particles/test.plist");
    emitter->setPosition(640, 384);
    scene->addChild(emitter);
    emitter->release();
    stage.run(scene);
    stage.advance(0.1);
    engine::Renderer* renderer = engine::Director::instance().renderer();
    renderer->resetCounters();
    EXPECT_TRUE(stage.screenshot(stage.writablePath() + "particles.png"));
    return renderer->counters();
  }

  testing_support::StageHarness stage;
};

TEST_F(ParticleExtremesTest, HugeParticlesAreDrawnWithoutHugeCopiesOrNotAtAll) {
  struct Case {
    const char* label;
    double size;
    double rotation;
    unsigned copies, geometry;
  };
  const Case kCases[] = {
      {"ordinary", 32, 0, 1, 0},
      {"large, turned: still a copy", 3000, 30, 1, 0},
      {"huge, upright: a copy of the texels that can show", 6000, 0, 1, 0},
      {"huge, turned: a copy of the texels that can show", 6000, 30, 1, 0},
      {"too big to fill, though near: not drawn", 30000, 0, 0, 0},
      {"reaching past 32768 pixels: not drawn", 1e6, 30, 0, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.label);
    // Tinted: SDL fills tinted triangles by another path, the one that overflowed first.
    const engine::DrawCounters drawn = draw(oneParticle({{"startSize", c.size},
                                                         {"rotationStart", c.rotation},
                                                         {"rotationEnd", c.rotation},
                                                         {"startColorGreen", 0.5},
                                                         {"endColorGreen", 0.5}}));
    EXPECT_EQ(drawn.copies, c.copies);
    EXPECT_EQ(drawn.geometry, c.geometry);
  }
}

TEST_F(ParticleExtremesTest, ColoursOutOfRangeOrNotNumbersClampToNoneOrFull) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* label;
    Value::Dictionary colours;
    unsigned copies;  // a particle with no alpha is not drawn
  };
  const Case kCases[] = {
      {"red not a number", {{"startColorRed", nan}, {"endColorRed", nan}}, 1},
      {"colours far beyond one", {{"startColorGreen", 1e30}, {"endColorGreen", 1e30}}, 1},
      {"alpha not a number", {{"startColorAlpha", nan}, {"endColorAlpha", nan}}, 0},
      {"alpha below zero", {{"startColorAlpha", -5.0}, {"endColorAlpha", -5.0}}, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(draw(oneParticle(c.colours)).copies, c.copies);
  }
}

TEST_F(ParticleExtremesTest, AParticleCountBeyondWhatFitsIsCappedWithALogLine) {
  struct Case {
    const char* label;
    Value count;
    bool capped;
  };
  const Case kCases[] = {
      {"what files ask", 60, false},   {"the most an emitter holds", 10000, false},
      {"a billion", 1000000000, true}, {"beyond 32 bits", Value(int64_t{1} << 40), true},
      {"as text", "4294967296", true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.label);
    testing_support::LogCapture log;
    engine::RefPtr<engine::ParticleSystem> emitter(new engine::ParticleSystem());
    emitter->release();
    emitter->initWithDictionary(
        oneParticle({{"maxParticles", c.count}, {"emissionRate", 1e9}, {"lifespan", 10.0}}),
        "Particles/many.plist");
    emitter->update(1.0f / 60);
    EXPECT_LE(emitter->particleCount(), 10000u);
    EXPECT_EQ(log.contains("Particles/many.plist: maxParticles"), c.capped);
  }
}

}  // namespace
