// The engine on its own: sprites moving with eases, a label, a menu button and a sound on tap.
// Run: build/dev/samples/engine_sample (needs a display; OPPOSITES_HEADLESS=1 runs 3 s offscreen).
#include <SDL.h>

#include <cstdio>

#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/data/Files.h"
#include "engine/director/Director.h"
#include "engine/platform/Platform.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

// Shows a small scene through the engine and drives its frames from its own loop. The surface is
// opened first, then the scene is built and handed to the director, and each pass pumps platform
// events, works out a time step and runs the main loop once. With a window this goes on until the
// director ends; offscreen it stops after a fixed number of frames and saves a picture.
engine::Scene* buildScene() {
  engine::Scene* scene = engine::Scene::create();
  scene->addChild(engine::ColorLayer::create(engine::Color4B(40, 120, 200, 255)), -1);

  engine::Label* title =
      engine::Label::create("Opposites engine sample: tap the button", "Helvetica-Bold", 36);
  title->setPosition(640, 700);
  title->setColor(engine::Color3B(255, 204, 0));
  scene->addChild(title);

  // Two squares easing back and forth, one bouncing in size.
  for (int i = 0; i < 2; ++i) {
    engine::ColorLayer* box = engine::ColorLayer::create(
        i == 0 ? engine::Color4B(240, 80, 80, 255) : engine::Color4B(80, 200, 90, 255), 120, 120);
    box->setPosition(200, 200 + i * 250);
    scene->addChild(box);
    // The two moves are equal and opposite, so the endless repeat does not drift: x goes from 200
    // to 960 and back every 4 s. The back ease overshoots by about 10%, so the box swings to about
    // 124 before settling at 200.
    auto* there = engine::EaseSineInOut::create(engine::MoveBy::create(2, engine::Vec2(760, 0)));
    auto* back = engine::EaseBackOut::create(engine::MoveBy::create(2, engine::Vec2(-760, 0)));
    box->runAction(engine::RepeatForever::create(engine::Sequence::create(there, back)));
  }

  engine::ColorLayer* normal =
      engine::ColorLayer::create(engine::Color4B(255, 255, 255, 255), 220, 90);
  engine::ColorLayer* pressed =
      engine::ColorLayer::create(engine::Color4B(255, 204, 0, 255), 220, 90);
  auto* button = engine::MenuItemSprite::create(normal, pressed, [title](engine::MenuItem*) {
    engine::AudioEngine::instance().playEffect("PublicAudio/pubclick.mp3");
    // Both targets are absolute scales, so the title returns to 1.0 whatever scale a tap finds it
    // at.
    title->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.1, 1.2f),
        engine::EaseBounceOut::create(engine::ScaleTo::create(0.5, 1.0f))));
  });
  button->setPosition(640, 120);
  scene->addChild(engine::Menu::create({button}));
  return scene;
}

}  // namespace

int main() {
  engine::Director& director = engine::Director::instance();
  // Only the variable's presence counts, so OPPOSITES_HEADLESS=0 also gets past this check.
  if (!engine::platform::displayAvailable() && !std::getenv("OPPOSITES_HEADLESS")) {
    std::fprintf(stderr,
                 "engine_sample: no display found. Run it under a desktop session, under xvfb-run, "
                 "or with OPPOSITES_HEADLESS=1 for an offscreen run.\n");
    return 2;
  }
  if (!director.openSurface(1280, 768, "Opposites engine sample")) return 1;
  director.runWithScene(buildScene());
  const bool headless = engine::platform::surfaceKind() == engine::platform::SurfaceKind::Offscreen;
  // Taken after the scene is built, so loading time does not count in the first step.
  Uint64 last = SDL_GetPerformanceCounter();
  for (int frame = 0; headless ? frame < 180 : true; ++frame) {
    // This does not leave the loop by itself; the exit is the break below, once mainLoop returns
    // false.
    if (!director.pumpPlatformEvents()) director.end();
    Uint64 now = SDL_GetPerformanceCounter();
    double dt = static_cast<double>(now - last) / SDL_GetPerformanceFrequency();
    last = now;
    // The fixed step makes 180 frames exactly 3 s of animation however fast they are drawn, so the
    // picture shows the same moment on each run.
    if (!director.mainLoop(headless ? 1.0 / 60 : dt)) break;
    if (!headless) SDL_Delay(16);
  }
  // Must come before the reset and the closing of the surface, which take away what it captures.
  if (headless) director.screenshot(engine::Files::instance().writablePath() + "engine_sample.png");
  director.reset();
  director.closeSurface();
  return 0;
}
