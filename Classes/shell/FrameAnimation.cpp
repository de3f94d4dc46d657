/*
 * Builds frame names from a stem and a number, gathers the frames found in the cache and runs them
 * as one action on the node. Skipped frames shorten the animation instead of leaving a pause.
 */
#include "Classes/shell/FrameAnimation.h"

#include <cstdio>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrameCache.h"

namespace {
constexpr size_t kNameBufferSize = 64;
}

void runNumberedFrameAnimation(const char* stem, int count, engine::Node* node, bool loop,
                               int reverse, float secondsPerFrame) {
  if (!node || !stem) return;
  engine::SpriteFrameCache& cache = engine::SpriteFrameCache::instance();
  std::vector<engine::SpriteFrame*> frames;
  for (int step = 0; step < count; ++step) {
    // With count 4, steps 0 to 3 give 1, 2, 3, 4 forwards and 4, 3, 2, 1 in reverse.
    const int number = reverse != 0 ? count - step : step + 1;
    char name[kNameBufferSize] = {};
    const int length = std::snprintf(name, sizeof name, "%s%d.png", stem, number);
    // snprintf returns the length the full name needs, so 63 characters still fit beside the
    // terminator and 64 do not.
    if (length < 0 || static_cast<size_t>(length) >= sizeof name) {
      engine::log("frame animation: the name of frame %d of \"%s\" does not fit; skipped", number,
                  stem);
      continue;
    }
    if (!cache.hasSpriteFrame(name)) {
      engine::log("frame animation: missing frame %s; skipped", name);
      continue;
    }
    frames.push_back(cache.spriteFrameByName(name));
  }
  if (frames.empty()) {
    engine::log("frame animation: no frames of \"%s\"; nothing to run", stem);
    return;
  }
  engine::Animation* animation = engine::Animation::create(frames, secondsPerFrame);
  engine::Sequence* once = engine::Sequence::create({engine::Animate::create(animation)});
  node->runAction(loop ? static_cast<engine::Action*>(engine::RepeatForever::create(once)) : once);
}
