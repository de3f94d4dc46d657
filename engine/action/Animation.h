// Frame animation. An Animation is a list of sprite frames with a delay per frame and a loop
// count; Animate shows frame i at i x delay on a sprite and stays on the last frame at the end
// (the sprite's earlier frame is not restored). On a node that is not a sprite it only keeps time.
#pragma once

#include <vector>

#include "engine/action/ActionInterval.h"
#include "engine/core/Ref.h"

namespace engine {

class Sprite;
class SpriteFrame;

class Animation : public Ref {
 public:
  // Retains the frames. A null frame (a failed look-up) keeps its time slot but shows nothing new.
  static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                           unsigned loops = 1);
  bool init(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops);

  const std::vector<RefPtr<SpriteFrame>>& frames() const { return frames_; }
  float delayPerUnit() const { return delayPerUnit_; }
  unsigned loops() const { return loops_; }
  // frames x delay x loops, in seconds.
  double duration() const;

 private:
  std::vector<RefPtr<SpriteFrame>> frames_;
  float delayPerUnit_ = 0;
  unsigned loops_ = 1;
};

class Animate : public ActionInterval {
 public:
  static Animate* create(Animation* animation);
  bool init(Animation* animation);  // fails on a null animation

  void startWithTarget(Node* target) override;
  void update(float progress) override;
  Animation* animation() const { return animation_.get(); }

 private:
  RefPtr<Animation> animation_;
  Sprite* sprite_ = nullptr;  // the target when it is a sprite
};

}  // namespace engine
