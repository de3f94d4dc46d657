// Routes touches to single-touch handlers by priority (lower first; equal priorities in order of
// registration). A swallowing handler that claimed a touch hides it from later handlers.
// Registration changes made during a dispatch apply after it.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/input/Touch.h"

namespace engine {

class TouchDispatcher {
 public:
  static TouchDispatcher& instance();

  void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
  void removeDelegate(TouchDelegate* delegate);
  void removeAllDelegates();
  bool isRegistered(const TouchDelegate* delegate) const;
  size_t handlerCount() const { return handlers_.size(); }

  // Design-unit points; ids distinguish fingers.
  void touchBegan(int id, Vec2 location);
  void touchMoved(int id, Vec2 location);
  void touchEnded(int id, Vec2 location);
  void touchCancelled(int id, Vec2 location);

  void setDispatchEnabled(bool enabled) { enabled_ = enabled; }

 private:
  enum class Phase { Began, Moved, Ended, Cancelled };
  struct Handler {
    TouchDelegate* delegate;
    int priority;
    bool swallows;
    unsigned long order;
    std::set<int> claimed;  // touch ids
    bool removed = false;
  };
  void dispatch(Phase phase, int id, Vec2 location);
  void applyPending();

  std::vector<std::shared_ptr<Handler>> handlers_;  // sorted
  std::vector<std::shared_ptr<Handler>> toAdd_;     // registered during a dispatch
  std::map<int, RefPtr<Touch>> touches_;
  unsigned long nextOrder_ = 0;
  int dispatching_ = 0;
  bool enabled_ = true;
};

}  // namespace engine
