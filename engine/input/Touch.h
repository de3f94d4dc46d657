// One finger on the stage, in design units (origin bottom-left, y up).
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Types.h"

namespace engine {

class Touch : public Ref {
 public:
  Touch(int id, Vec2 location)
      : id_(id), location_(location), previous_(location), start_(location) {}
  int getID() const { return id_; }
  Vec2 getLocation() const { return location_; }
  Vec2 getPreviousLocation() const { return previous_; }
  Vec2 getStartLocation() const { return start_; }
  void moveTo(Vec2 location) {
    previous_ = location_;
    location_ = location;
  }

 private:
  int id_;
  Vec2 location_;
  Vec2 previous_;
  Vec2 start_;
};

// A single-touch handler. Claim a touch by answering true on touchBegan; only then do moved,
// ended and cancelled arrive for it.
class TouchDelegate {
 public:
  virtual ~TouchDelegate() = default;
  virtual bool touchBegan(Touch* touch) { return false; }
  virtual void touchMoved(Touch* touch) {}
  virtual void touchEnded(Touch* touch) {}
  virtual void touchCancelled(Touch* touch) {}
  // The object that keeps the delegate alive during dispatch (usually the node itself).
  virtual Ref* touchDelegateOwner() = 0;
};

}  // namespace engine
