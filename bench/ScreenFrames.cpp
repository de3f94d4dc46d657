// Every screen at its busiest moment: one frame's update, and its drawing by the engine against
// the same calls replayed straight through SDL, interleaved frame by frame on one core.
#include <SDL.h>

#include <cstdio>
#include <vector>

#include "bench/RawReplay.h"
#include "bench/ScreenRows.h"
#include "bench/Sections.h"
#include "bench/Timing.h"
#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "tests/support/StageHarness.h"

namespace bench {
namespace {

constexpr int kRounds = 24;
constexpr double kFrame = 1.0 / 60;

std::vector<Uint32> readPixels(engine::Renderer& r) {
  std::vector<Uint32> pixels(static_cast<size_t>(r.outputWidth()) * r.outputHeight());
  SDL_RenderReadPixels(r.sdlRenderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                       r.outputWidth() * 4);
  return pixels;
}

double drawFrame(engine::Renderer& r, engine::Scene* scene) {
  const double t0 = nowSeconds();
  r.beginFrame();
  scene->visit(r, engine::Affine(), 255);
  r.endFrame();
  SDL_RenderFlush(r.sdlRenderer());
  return nowSeconds() - t0;
}

Goal drawGoal(const ScreenRow& row) {
  // The menu's backdrop was blended at full size: most of its drawing time.
  if (row.target == 1) return Goal::ratioAtMost(0.15);
  return row.fullBackdrop ? Goal::ratioBelow(0.8) : Goal::none();
}

}  // namespace

void playSteps(testing_support::StageHarness& stage, const ScreenRow& row) {
  for (const Step& s : parseSteps(row.toBusiest)) {
    switch (s.kind) {
      case Step::Kind::Advance:
        stage.advance(s.seconds);
        break;
      case Step::Kind::Tap:
        stage.tap(s.x, s.y);
        break;
      case Step::Kind::Drag: {
        stage.press(s.x, s.y);
        const int frames = std::max(1, static_cast<int>(s.seconds * 60));
        for (int i = 1; i <= frames; ++i) {
          const float t = static_cast<float>(i) / static_cast<float>(frames);
          stage.move(s.x + (s.toX - s.x) * t, s.y + (s.toY - s.y) * t);
          stage.frame();
        }
        stage.release(s.toX, s.toY);
        break;
      }
    }
  }
}

void screenFrames(Table& table) {
  table.heading("screens at their busiest moment (software renderer, 1280 x 768, one core)");
  for (size_t i = 0; i < kScreenRowCount; ++i) {
    const ScreenRow& row = kScreenRows[i];
    testing_support::StageHarness stage;
    engine::Scene* scene = buildScreen(row);
    if (!scene) {
      table.add({std::string(row.name) + ": draw", NAN, "ms", "", NAN, Goal::none(), NAN,
                 "screen not in the route table yet"});
      continue;
    }
    stage.run(scene);
    playSteps(stage, row);
    engine::Director& director = engine::Director::instance();
    engine::Renderer& renderer = *director.renderer();
    RawReplay raw(renderer.sdlRenderer());
    Samples update, engineDraw, rawDraw;
    size_t differing = 0;
    engine::DrawCounters last;
    {
      PinnedToOneCore pin;
      for (int round = 0; round < kRounds; ++round) {
        const double t0 = nowSeconds();
        director.step(kFrame);
        update.add((nowSeconds() - t0) * 1e3);
        engine::Scene* running = director.getRunningScene();
        renderer.resetCounters();
        engineDraw.add(drawFrame(renderer, running) * 1e3);
        last = renderer.counters();
        raw.capture(renderer.frameCalls());
        if (round == 0) {
          // The textures' first copies are made here, outside the timings; and both ways of
          // drawing must agree on every pixel.
          const std::vector<Uint32> engineImage = readPixels(renderer);
          raw.draw();
          const std::vector<Uint32> rawImage = readPixels(renderer);
          for (size_t p = 0; p < rawImage.size(); ++p) differing += rawImage[p] != engineImage[p];
        }
        const double t1 = nowSeconds();
        raw.draw();
        SDL_RenderFlush(renderer.sdlRenderer());
        rawDraw.add((nowSeconds() - t1) * 1e3);
      }
    }
    char note[160];
    std::snprintf(note, sizeof(note), "%zu calls, %u hidden, %u unblended; %s", raw.calls(),
                  last.hidden, last.unblended,
                  differing == 0 ? "same pixels as raw" : "PIXELS DIFFER from raw");
    table.add({std::string(row.name) + ": update", update.median(), "ms", "a 60 Hz frame",
               kFrame * 1e3, Goal::none(), update.spread(), ""});
    table.add({std::string(row.name) + ": draw", engineDraw.median(), "ms",
               "raw SDL, every call blended", rawDraw.median(), drawGoal(row), engineDraw.spread(),
               note});
  }
}

}  // namespace bench
