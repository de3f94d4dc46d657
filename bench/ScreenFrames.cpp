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
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/StageHarness.h"

namespace bench {
namespace {

constexpr int kRounds = 24;
constexpr int kUpdates = 12;  // 0.2 s: the busiest moment lasts longer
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
  if (row.drawGoalMs > 0) return Goal::valueBelow(row.drawGoalMs);
  // The menu's backdrop was blended at full size: most of its drawing time.
  if (row.target == 1) return Goal::ratioAtMost(0.15);
  return row.fullBackdrop ? Goal::ratioBelow(0.8) : Goal::none();
}

}  // namespace

void playSteps(testing_support::StageHarness& stage, const ScreenRow& row) {
  if (row.play) row.play(stage);
  for (const Step& s : parseSteps(row.toBusiest)) {
    switch (s.kind) {
      case Step::Kind::Advance:
        stage.advance(s.seconds);
        break;
      case Step::Kind::Tap:
        for (int i = 0; i < s.times; ++i) stage.tap(s.x, s.y);
        break;
      case Step::Kind::TapNode:
        for (int i = 0; i < s.times; ++i) {
          if (engine::Node* node = stage.find({s.tag})) stage.tap(stage.centreOf(node));
        }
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
    Samples update, engineDraw, rawDraw, ratios;
    size_t differing = 0;
    engine::DrawCounters last;
    {
      PinnedToOneCore pin;
      // The busiest frame, drawn once each way untimed (the renderer copies of the textures are
      // made here) to check both ways agree on every pixel; then drawn again and again, the two
      // ways taking turns; then the updates of the frames that follow.
      engine::Scene* running = director.getRunningScene();
      renderer.resetCounters();
      drawFrame(renderer, running);
      last = renderer.counters();
      const std::vector<Uint32> engineImage = readPixels(renderer);
      raw.capture(renderer.frameCalls());
      raw.draw();
      const std::vector<Uint32> rawImage = readPixels(renderer);
      for (size_t p = 0; p < rawImage.size(); ++p) differing += rawImage[p] != engineImage[p];
      for (int round = 0; round < kRounds; ++round) {
        double engineMs = 0, rawMs = 0;
        for (int k = 0; k < 2; ++k) {
          const double t0 = nowSeconds();
          if ((round + k) % 2 == 0) {
            drawFrame(renderer, running);
            engineMs = (nowSeconds() - t0) * 1e3;
          } else {
            raw.draw();
            SDL_RenderFlush(renderer.sdlRenderer());
            rawMs = (nowSeconds() - t0) * 1e3;
          }
        }
        engineDraw.add(engineMs);
        rawDraw.add(rawMs);
        ratios.add(engineMs / rawMs);
      }
      for (int i = 0; i < kUpdates; ++i) {
        const double t0 = nowSeconds();
        director.step(kFrame);
        update.add((nowSeconds() - t0) * 1e6);
      }
    }
    char note[160];
    std::snprintf(note, sizeof(note), "%zu calls, %u hidden, %u unblended; %s", raw.calls(),
                  last.hidden, last.unblended,
                  differing == 0 ? "same pixels as raw" : "PIXELS DIFFER from raw");
    table.add({std::string(row.name) + ": update", update.median(), "us", "a 60 Hz frame",
               kFrame * 1e6, Goal::none(), update.spread(), ""});
    TableRow drawRow{std::string(row.name) + ": draw",
                     engineDraw.median(),
                     "ms",
                     "raw SDL, every call blended",
                     rawDraw.median(),
                     drawGoal(row),
                     engineDraw.spread(),
                     note};
    drawRow.pairedRatio = ratios.median();
    table.add(drawRow);
  }
}

}  // namespace bench
