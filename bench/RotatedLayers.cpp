// The rotated-layers scene: the engine drawing a backdrop and four turning pictures against a plain
// SDL program making the same calls. Each side runs in a fresh process of its own, pinned to one
// core, in turns: the plain program keeps the C library's allocator as it comes, the engine has its
// own settings (the image memory's fixed mmap threshold), and what those cost is part of the
// figure.
#include "bench/RotatedLayers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/Sections.h"
#include "bench/Subprocess.h"
#include "bench/Timing.h"
#include "engine/data/Files.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace bench {
namespace {

constexpr int kFrames = 60;
constexpr int kRounds = 5;

Samples framesOf(const RunResult& run) {
  Samples out;
  for (const std::string& line : run.lines) {
    double ms = 0;
    if (std::sscanf(line.c_str(), "frame %lf", &ms) == 1) out.add(ms);
  }
  return out;
}

}  // namespace

int layersProbe(const std::vector<std::string>& args) {
  if (args.size() < 2) return 2;
  const int frames = std::stoi(args[1]);
  PinnedToOneCore pin;
  engine::Files::instance().setResourceRoot(args[0] + "/");
  auto renderer = engine::Renderer::createOffscreen(kLayersWidth, kLayersHeight);
  if (!renderer) return 1;
  renderer->setDesignSize(engine::Size(kLayersWidth, kLayersHeight));
  engine::RefPtr<engine::Scene> scene(engine::Scene::create());
  engine::Sprite* backdrop = engine::Sprite::create(kBackdrop);
  if (!backdrop) return 1;
  backdrop->setPosition(kLayersWidth / 2.0f, kLayersHeight / 2.0f);
  backdrop->setScaleX(kLayersWidth / backdrop->getContentSize().width);
  backdrop->setScaleY(kLayersHeight / backdrop->getContentSize().height);
  scene->addChild(backdrop);
  engine::Sprite* layers[kLayerCount] = {};
  for (int i = 0; i < kLayerCount; ++i) {
    layers[i] = engine::Sprite::create(kLayers[i]);
    if (!layers[i]) return 1;
    layers[i]->setPosition(kLayersWidth / 2.0f, kLayersHeight / 2.0f);
    scene->addChild(layers[i]);
  }
  for (int frame = -3; frame < frames; ++frame) {
    const double t0 = nowSeconds();
    for (int i = 0; i < kLayerCount; ++i) {
      layers[i]->setRotation(static_cast<float>(layerAngle(i, frame)));
    }
    renderer->beginFrame();
    scene->visit(*renderer, engine::Affine(), 255);
    renderer->endFrame();
    SDL_RenderFlush(renderer->sdlRenderer());
    if (frame >= 0) std::printf("frame %.4f\n", (nowSeconds() - t0) * 1e3);
  }
  std::fflush(stdout);
  std::_Exit(0);
}

void rotatedLayers(Table& table, const BenchPaths& paths) {
  Samples engineMs, rawMs, ratios;
  bool ran = true;
  for (int round = 0; round < kRounds && ran; ++round) {
    // Alternate which goes first, so neither always follows the other's cache state.
    Samples engineRun, rawRun;
    for (int k = 0; k < 2; ++k) {
      if ((round + k) % 2 == 0) {
        engineRun = framesOf(runProgram(
            {paths.self, "--probe", "layers", paths.resources, std::to_string(kFrames)}));
      } else {
        rawRun =
            framesOf(runProgram({paths.bareSdlLayers, paths.resources, std::to_string(kFrames)}));
      }
    }
    ran = engineRun.size() > 0 && rawRun.size() > 0;
    if (!ran) break;
    engineMs.add(engineRun.median());
    rawMs.add(rawRun.median());
    ratios.add(engineRun.median() / rawRun.median());
  }
  char note[96];
  std::snprintf(note, sizeof(note), "ratio %.3f (runs in turns); plain SDL noise +-%.1f%%",
                ratios.median(), 100 * rawMs.spread());
  TableRow row{"backdrop and four rotated layers: draw",
               ran ? engineMs.median() : NAN,
               "ms",
               "plain SDL program",
               ran ? rawMs.median() : NAN,
               Goal::ratioAtMost(1.0),
               engineMs.spread(),
               ran ? note : "a probe did not run"};
  row.pairedRatio = ran ? ratios.median() : NAN;
  table.add(row);
}

}  // namespace bench
