/*
 * Maps an interval action's progress to the sprite frame due at that moment. Animate fixes its
 * length from the Animation at init; each update then picks a unit counted across all loops and
 * reduces it to an index within one loop.
 */
#include "engine/action/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

// ---- Animation ----

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                             unsigned loops) {
  return createAutoreleased<Animation>(frames, delayPerUnit, loops);
}

bool Animation::init(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops) {
  frames_.assign(frames.begin(), frames.end());
  // A negative delay counts as 0, so the whole animation then ends on its first step, showing the
  // last frame.
  delayPerUnit_ = std::max(0.0f, delayPerUnit);
  loops_ = loops;
  return true;
}

double Animation::duration() const {
  return static_cast<double>(frames_.size()) * delayPerUnit_ * loops_;
}

// ---- Animate ----

Animate* Animate::create(Animation* animation) {
  return createAutoreleased<Animate>(animation);
}

bool Animate::init(Animation* animation) {
  if (!animation) return false;
  animation_ = animation;
  return initWithDuration(animation->duration());
}

void Animate::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  sprite_ = dynamic_cast<Sprite*>(target);
}

void Animate::update(float progress) {
  const auto& frames = animation_->frames();
  const size_t perLoop = frames.size();
  const size_t total = perLoop * animation_->loops();
  // With no frames or no loops, total - 1 would wrap round and the modulo could divide by zero.
  if (!sprite_ || total == 0) return;
  size_t unit = total - 1;
  if (progress < 1.0f) {
    // The margin absorbs float rounding of progress, so frame i shows from i x delay on and not
    // one frame later.
    const double position = std::max(0.0, static_cast<double>(progress) * total + 1e-4);
    // The cap keeps the margin from reaching past the last unit. With 4 frames and 2 loops,
    // progress 0.625 gives 5.0001, unit 5, frame 1 of the second loop.
    unit = std::min(unit, static_cast<size_t>(position));
  }
  SpriteFrame* frame = frames[unit % perLoop].get();
  // Several updates can fall within one delay, so a frame already on show is not set again.
  if (frame && sprite_->displayFrame() != frame) sprite_->setDisplayFrame(frame);
}

}  // namespace engine
