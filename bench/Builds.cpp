// Building every screen: cold (nothing cached), warm (its images cached), and after the loading
// screen has had its 0.6 s of real time to get the images decoded. Each against the same build
// with every image decoded on the main thread when asked for, as before worker decoding.
#include <unistd.h>

#include <vector>

#include "Classes/shell/LoadingLayer.h"
#include "bench/ScreenRows.h"
#include "bench/Sections.h"
#include "bench/Timing.h"
#include "engine/core/Ref.h"
#include "engine/director/Director.h"
#include "engine/render/DecodeQueue.h"
#include "engine/scene/ImagePrefetch.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TextureCache.h"
#include "tests/support/StageHarness.h"

namespace bench {
namespace {

constexpr int kRepeats = 5;

struct BuildTimes {
  Samples cold, warm;
};

BuildTimes timeBuilds(const ScreenRow& row, bool prefetch) {
  engine::ImagePrefetch::setEnabled(prefetch);
  BuildTimes times;
  for (int i = 0; i < kRepeats; ++i) {
    testing_support::StageHarness stage;  // caches emptied
    engine::DecodeQueue::instance().waitUntilIdle();
    double t0 = nowSeconds();
    engine::RefPtr<engine::Scene> first(buildScreen(row));
    times.cold.add((nowSeconds() - t0) * 1e3);
    t0 = nowSeconds();
    engine::RefPtr<engine::Scene> second(buildScreen(row));
    times.warm.add((nowSeconds() - t0) * 1e3);
    // Never run: their builds' actions would hold them (and their textures) for good.
    first->cleanup();
    second->cleanup();
  }
  engine::ImagePrefetch::setEnabled(true);
  return times;
}

// The frame in which the loading screen builds its target, frames paced at 60 Hz of real time.
double buildAfterLoading(int target, bool prefetch, unsigned* decodedOnMainThread) {
  engine::ImagePrefetch::setEnabled(prefetch);
  testing_support::StageHarness stage;
  engine::Director& director = engine::Director::instance();
  stage.run(LoadingLayer::initWithTargetLayer(static_cast<TargetScenes>(target)));
  double buildFrame = NAN;
  double next = nowSeconds();
  for (int frame = 0; frame < 120; ++frame) {
    next += 1.0 / 60;
    engine::TextureCache::instance().resetStats();
    const double t0 = nowSeconds();
    director.mainLoop(1.0 / 60);
    const double spent = nowSeconds() - t0;
    if (director.hasPendingSceneChange()) {
      buildFrame = spent * 1e3;
      *decodedOnMainThread = engine::TextureCache::instance().stats().decodedOnMainThread();
      break;
    }
    const double wait = next - nowSeconds();
    if (wait > 0) usleep(static_cast<useconds_t>(wait * 1e6));
  }
  engine::ImagePrefetch::setEnabled(true);
  return buildFrame;
}

}  // namespace

void screenBuilds(Table& table) {
  table.heading("screen builds, main thread (" + std::to_string(kRepeats) +
                " builds each, medians)");
  for (size_t i = 0; i < kScreenRowCount; ++i) {
    const ScreenRow& row = kScreenRows[i];
    {
      testing_support::StageHarness probe;
      engine::RefPtr<engine::Scene> exists(buildScreen(row));
      if (!exists) continue;  // the frames section already says so
      exists->cleanup();
    }
    const BuildTimes plain = timeBuilds(row, false);
    const BuildTimes ahead = timeBuilds(row, true);
    const std::string name = row.name;
    table.add({name + ": cold build", ahead.cold.median(), "ms", "images decoded on the spot",
               plain.cold.median(), Goal::none(), ahead.cold.spread(),
               "nothing cached; workers decode its listed images meanwhile"});
    table.add({name + ": warm build", ahead.warm.median(), "ms", "cold build", ahead.cold.median(),
               Goal::none(), ahead.warm.spread(), "its images cached"});
    if (row.target == 0) continue;
    Samples after, afterPlain;
    unsigned mainDecodes = 0, plainDecodes = 0;
    for (int k = 0; k < 3; ++k) {
      afterPlain.add(buildAfterLoading(row.target, false, &plainDecodes));
      after.add(buildAfterLoading(row.target, true, &mainDecodes));
    }
    table.add({name + ": build after the loading screen", after.median(), "ms",
               "images decoded on the spot", afterPlain.median(), Goal::valueBelow(10),
               after.spread(),
               std::to_string(mainDecodes) + " images decoded on the main thread (" +
                   std::to_string(plainDecodes) + " without workers)"});
  }
}

}  // namespace bench
