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

// Against raw SDL blending every call, as a program that knows nothing of its pictures draws.
Goal blendedGoal(const ScreenRow& row) {
  if (row.drawGoalMs > 0) return Goal::valueBelow(row.drawGoalMs);
  if (row.target == 1) return Goal::none();  // the menu's goal is against the fair anchor
  return row.fullBackdrop ? Goal::ratioBelow(0.8) : Goal::none();
}

// Against raw SDL drawing the opaque backdrop unblended, as a careful plain program does.
Goal fairGoal(const ScreenRow& row) {
  return row.target == 1 ? Goal::ratioAtMost(0.5) : Goal::none();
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
    // Frames that did not change are drawn too: raw SDL draws every one.
    engine::DrawShortcuts shortcuts = renderer.shortcuts();
    shortcuts.skipUnchanged = false;
    renderer.setShortcuts(shortcuts);
    RawReplay raw(renderer.sdlRenderer());
    Samples update, engineDraw, rawDraw, fairDraw, ratios, fairRatios;
    unsigned partial = 0;
    size_t differing = 0;
    engine::DrawCounters last;
    {
      PinnedToOneCore pin;
      // The busiest frame, drawn once each way untimed (the renderer copies of the textures are
      // made here) to check both ways agree on every pixel; then the frames that follow, each
      // updated, drawn by the engine (only the parts that changed since its last frame) and
      // replayed whole by raw SDL both ways, the three taking turns at going first.
      engine::Scene* running = director.getRunningScene();
      renderer.resetCounters();
      drawFrame(renderer, running);
      last = renderer.counters();
      const std::vector<Uint32> engineImage = readPixels(renderer);
      raw.capture(renderer.frameCalls());
      raw.draw();
      const std::vector<Uint32> rawImage = readPixels(renderer);
      for (size_t p = 0; p < rawImage.size(); ++p) differing += rawImage[p] != engineImage[p];
      raw.draw(true);
      renderer.resetCounters();
      for (int round = 0; round < kRounds; ++round) {
        const double u0 = nowSeconds();
        director.step(kFrame);
        update.add((nowSeconds() - u0) * 1e6);
        double ms[3] = {0, 0, 0};  // engine, raw blended, raw with the backdrop unblended
        for (int k = 0; k < 3; ++k) {
          const int way = (round + k) % 3;
          const double t0 = nowSeconds();
          if (way == 0) {
            // The step may have replaced the scene (the loading screen's own end).
            drawFrame(renderer, director.getRunningScene());
            ms[0] = (nowSeconds() - t0) * 1e3;
            raw.capture(renderer.frameCalls());  // untimed: its textures are made already
            continue;
          }
          raw.draw(way == 2);
          SDL_RenderFlush(renderer.sdlRenderer());
          ms[way] = (nowSeconds() - t0) * 1e3;
        }
        engineDraw.add(ms[0]);
        rawDraw.add(ms[1]);
        fairDraw.add(ms[2]);
        ratios.add(ms[0] / ms[1]);
        fairRatios.add(ms[0] / ms[2]);
      }
      partial = renderer.counters().partial;
    }
    char note[160];
    std::snprintf(note, sizeof(note), "%zu calls, %u hidden, %u unblended; %s; %u of %d by parts",
                  raw.calls(), last.hidden, last.unblended,
                  differing == 0 ? "same pixels as raw" : "PIXELS DIFFER from raw", partial,
                  kRounds);
    table.add({std::string(row.name) + ": update", update.median(), "us", "a 60 Hz frame",
               kFrame * 1e6, Goal::none(), update.spread(), ""});
    TableRow drawRow{std::string(row.name) + ": draw, against raw SDL blending every call",
                     engineDraw.median(),
                     "ms",
                     "raw SDL, every call blended",
                     rawDraw.median(),
                     blendedGoal(row),
                     engineDraw.spread(),
                     note};
    drawRow.pairedRatio = ratios.median();
    table.add(drawRow);
    if (row.fullBackdrop) {
      TableRow fairRow{std::string(row.name) + ": draw, against raw SDL, backdrop unblended",
                       engineDraw.median(),
                       "ms",
                       "raw SDL, opaque backdrop unblended",
                       fairDraw.median(),
                       fairGoal(row),
                       engineDraw.spread(),
                       ""};
      fairRow.pairedRatio = fairRatios.median();
      table.add(fairRow);
    }
  }
}

}  // namespace bench
