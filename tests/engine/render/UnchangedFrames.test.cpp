// A frame whose calls are those of the last frame drawn is neither drawn nor shown again; any
// change a child could see draws the very next frame, and what the output then holds is what a
// fresh drawing of the scene gives, also when only the parts that changed were drawn.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/action/IntervalActions.h"
#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/StageHarness.h"

namespace {

engine::Texture* solidTexture(Uint8 r, Uint8 g, Uint8 b, const std::string& name) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
  return engine::Texture::createWithSurface(s, name);
}

// A disc with a soft rim: its edge pixels blend.
engine::Texture* softTexture() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 48, 48, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < 48; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < 48; ++x) {
      const int d2 = (x - 24) * (x - 24) + (y - 24) * (y - 24);
      const int a = d2 < 300 ? 255 : d2 < 576 ? 255 - (d2 - 300) * 255 / 276 : 0;
      row[x] = SDL_MapRGBA(s->format, 240, static_cast<Uint8>(x * 5), 60, static_cast<Uint8>(a));
    }
  }
  return engine::Texture::createWithSurface(s, "soft");
}

class UnchangedFramesTest : public ::testing::Test {
 public:
  void SetUp() override { build(); }

  // A fresh stage with the scene drawn once.
  void build() {
    stage.reset();
    stage = std::make_unique<testing_support::StageHarness>();
    engine::Director::instance().setDrawEveryFrame(true);
    engine::Scene* scene = engine::Scene::create();
    red = solidTexture(220, 30, 30, "red");
    blue = solidTexture(30, 30, 220, "blue");
    scene->addChild(engine::ColorLayer::create(engine::Color4B{40, 80, 40, 255}), 0);
    sprite = engine::Sprite::createWithTexture(red.get());
    sprite->setPosition(300, 300);
    scene->addChild(sprite, 1);
    other = engine::Sprite::createWithTexture(blue.get());
    other->setPosition(330, 310);
    scene->addChild(other, 2);
    label = engine::Label::create("big", "Arial", 40);
    label->setPosition(800, 500);
    scene->addChild(label, 3);
    layer = engine::ColorLayer::create(engine::Color4B{200, 200, 0, 128}, 100, 100);
    layer->setPosition(900, 100);
    scene->addChild(layer, 4);
    stage->run(scene);
    stage->frame();
  }

  engine::Renderer& renderer() const { return *engine::Director::instance().renderer(); }

  // Steps one frame; answers whether it drew.
  bool drawsNextFrame() {
    const unsigned before = renderer().counters().unchanged;
    stage->frame();
    return renderer().counters().unchanged == before;
  }

  std::vector<Uint32> pixels() const {
    std::vector<Uint32> out(1280 * 768);
    SDL_RenderReadPixels(renderer().sdlRenderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(),
                         1280 * 4);
    return out;
  }

  // What the output holds now against the same scene drawn afresh.
  void expectFreshPicture(const std::string& what) {
    const std::vector<Uint32> kept = pixels();
    renderer().invalidate();
    stage->frame();
    EXPECT_TRUE(kept == pixels()) << what << ": the output is not what the scene draws";
  }

  std::unique_ptr<testing_support::StageHarness> stage;
  engine::RefPtr<engine::Texture> red, blue;
  engine::Sprite* sprite = nullptr;
  engine::Sprite* other = nullptr;
  engine::Label* label = nullptr;
  engine::ColorLayer* layer = nullptr;
};

TEST_F(UnchangedFramesTest, AStillSceneIsDrawnOnceAndThenKept) {
  const std::vector<Uint32> first = pixels();
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(drawsNextFrame()) << "frame " << i;
  EXPECT_TRUE(first == pixels());
  // Moving something off the output and back is two changes, each drawn.
  sprite->setPosition(-500, 300);
  EXPECT_TRUE(drawsNextFrame());
  sprite->setPosition(300, 300);
  EXPECT_TRUE(drawsNextFrame());
  EXPECT_TRUE(first == pixels());
}

TEST_F(UnchangedFramesTest, EveryVisibleChangeDrawsTheNextFrame) {
  struct Change {
    const char* what;
    std::function<void(UnchangedFramesTest&)> make;
  };
  const Change changes[] = {
      {"moved a whole pixel", [](auto& t) { t.sprite->setPosition(301, 300); }},
      {"moved a quarter pixel", [](auto& t) { t.sprite->setPosition(300.25f, 300); }},
      {"turned", [](auto& t) { t.sprite->setRotation(10); }},
      {"scaled", [](auto& t) { t.sprite->setScale(1.5f); }},
      {"faded", [](auto& t) { t.sprite->setOpacity(100); }},
      {"tinted",
       [](auto& t) {
         t.sprite->setColor(engine::Color3B{0, 255, 0});
       }},
      {"flipped", [](auto& t) { t.other->setFlipX(true); }},
      {"hidden", [](auto& t) { t.other->setVisible(false); }},
      {"put behind", [](auto& t) { t.other->getParent()->reorderChild(t.other, 0); }},
      {"another texture", [](auto& t) { t.sprite->setTexture(t.blue.get()); }},
      {"a child added",
       [](auto& t) {
         engine::Sprite* s = engine::Sprite::createWithTexture(t.red.get());
         s->setPosition(600, 600);
         t.sprite->getParent()->addChild(s, 5);
       }},
      {"a child removed", [](auto& t) { t.other->removeFromParent(); }},
      {"new text", [](auto& t) { t.label->setString("small"); }},
      {"layer colour",
       [](auto& t) {
         t.layer->setColor(engine::Color3B{0, 0, 255});
       }},
      {"layer opacity", [](auto& t) { t.layer->setOpacity(40); }},
      {"an action's step",
       [](auto& t) { t.sprite->runAction(engine::MoveBy::create(1, engine::Vec2(100, 0))); }},
  };
  for (const Change& c : changes) {
    build();
    ASSERT_FALSE(drawsNextFrame()) << c.what << ": the still scene drew again";
    c.make(*this);
    if (std::string(c.what) == "an action's step") stage->frame();  // its first update comes next
    EXPECT_TRUE(drawsNextFrame()) << c.what;
    sprite->stopAllActions();  // held where it was drawn, so a fresh drawing is comparable
    expectFreshPicture(c.what);
  }
}

TEST_F(UnchangedFramesTest, ATextureMadeAnewInTheSamePlaceDraws) {
  // The same call on a new texture (the old one freed, so perhaps at its address): its pixels
  // may differ, so the frame draws.
  EXPECT_FALSE(drawsNextFrame());
  red = engine::RefPtr<engine::Texture>(solidTexture(10, 200, 200, "cyan"));
  sprite->setTexture(red.get());
  EXPECT_TRUE(drawsNextFrame());
  expectFreshPicture("a texture made anew");
}

TEST_F(UnchangedFramesTest, ATextureMadeAtAFreedOnesAddressDraws) {
  // The kept frame knows its textures by address: one made where a freed one was must not pass
  // for it. The allocator usually hands the freed block straight back; a few tries make sure.
  EXPECT_FALSE(drawsNextFrame());
  const engine::Texture* freed = red.get();
  sprite->setTexture(blue.get());
  red.reset();
  std::vector<engine::RefPtr<engine::Texture>> made;
  for (int i = 0; i < 8 && (made.empty() || made.back().get() != freed); ++i) {
    made.emplace_back(solidTexture(10, 200, 200, "cyan"));
  }
  if (made.back().get() != freed) GTEST_SKIP() << "the allocator gave no freed block back";
  sprite->setTexture(made.back().get());
  EXPECT_TRUE(drawsNextFrame());
  expectFreshPicture("a texture made at a freed one's address");
}

TEST_F(UnchangedFramesTest, ALostOrUncoveredOutputIsDrawnAgain) {
  EXPECT_FALSE(drawsNextFrame());
  renderer().invalidate();  // the window was uncovered or resized
  EXPECT_TRUE(drawsNextFrame());
  EXPECT_FALSE(drawsNextFrame());
  engine::Director::instance().reloadDrawingState();  // the drawing context came back
  EXPECT_TRUE(drawsNextFrame());
  EXPECT_FALSE(drawsNextFrame());
  engine::DrawShortcuts shortcuts = renderer().shortcuts();
  shortcuts.skipUnchanged = false;
  renderer().setShortcuts(shortcuts);
  EXPECT_TRUE(drawsNextFrame());
  EXPECT_TRUE(drawsNextFrame());
}

TEST_F(UnchangedFramesTest, AScreenshotOfAKeptFrameIsTheScene) {
  for (int i = 0; i < 3; ++i) stage->frame();
  const std::string path = stage->writablePath() + "kept.bmp";
  ASSERT_TRUE(stage->screenshot(path));
  SDL_Surface* shot = SDL_LoadBMP(path.c_str());
  ASSERT_NE(shot, nullptr);
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
  ASSERT_NE(argb, nullptr);
  const std::vector<Uint32> expected = pixels();
  size_t differing = 0;
  for (size_t i = 0; i < expected.size(); ++i) {
    const Uint32 shown = static_cast<const Uint32*>(argb->pixels)[i];
    differing += ((shown ^ expected[i]) & 0xFFFFFF) != 0;
  }
  EXPECT_EQ(differing, 0u);
  SDL_FreeSurface(argb);
  SDL_FreeSurface(shot);
}

// Only the parts that changed are drawn again on a software output, and every frame so drawn is
// the frame a whole drawing makes, pixel for pixel: things moving, turning, growing, fading and
// crossing the edge over a stretched opaque backdrop.
TEST(ChangedPartsTest, AFrameDrawnByPartsIsTheWholeFrame) {
  testing_support::StageHarness stage;
  engine::Director::instance().setDrawEveryFrame(true);
  engine::RefPtr<engine::Texture> back(solidTexture(90, 60, 30, "back"));
  engine::RefPtr<engine::Texture> soft(softTexture());
  engine::Scene* scene = engine::Scene::create();
  engine::Sprite* backdrop = engine::Sprite::createWithTexture(back.get());
  backdrop->setPosition(640, 384);
  backdrop->setScaleX(20);  // 64 x 64 stretched over the stage
  backdrop->setScaleY(12);
  scene->addChild(backdrop, 0);
  struct Mover {
    float x, y, scale, rotation;
    engine::Action* (*action)();
  };
  const Mover movers[] = {
      {200, 300, 1, 0,
       []() -> engine::Action* { return engine::MoveBy::create(1, engine::Vec2(37, 11)); }},
      {500, 500, 1.5f, 0, []() -> engine::Action* { return engine::ScaleTo::create(1, 2.2f); }},
      {800, 300, 1, 0, []() -> engine::Action* { return engine::RotateTo::create(1, 90); }},
      {1000, 600, 1, 0, []() -> engine::Action* { return engine::FadeTo::create(1, 40); }},
      {1270, 100, 3, 0,
       []() -> engine::Action* { return engine::MoveBy::create(1, engine::Vec2(-13, 5)); }},
  };
  for (const Mover& m : movers) {
    engine::Sprite* s = engine::Sprite::createWithTexture(soft.get());
    s->setPosition(m.x, m.y);
    s->setScale(m.scale);
    s->setRotation(m.rotation);
    s->runAction(m.action());
    scene->addChild(s, 1);
  }
  stage.run(scene);
  stage.frame();
  engine::Renderer& renderer = *engine::Director::instance().renderer();
  // The same scene drawn whole, every frame, on an output of its own.
  std::unique_ptr<engine::Renderer> whole = engine::Renderer::createOffscreen(1280, 768);
  engine::DrawShortcuts everything;
  everything.onlyChangedParts = false;
  everything.skipUnchanged = false;
  whole->setShortcuts(everything);
  auto pixels = [](engine::Renderer& r) {
    std::vector<Uint32> out(1280 * 768);
    SDL_RenderReadPixels(r.sdlRenderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), 1280 * 4);
    return out;
  };
  renderer.resetCounters();
  for (int frame = 0; frame < 20; ++frame) {
    stage.frame();
    const std::vector<Uint32> byParts = pixels(renderer);
    whole->beginFrame();
    scene->visit(*whole, engine::Affine(), 255);
    whole->endFrame();
    ASSERT_TRUE(byParts == pixels(*whole)) << "frame " << frame;
  }
  EXPECT_GE(renderer.counters().partial, 15u);
}

}  // namespace
