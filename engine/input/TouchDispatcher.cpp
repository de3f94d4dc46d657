/*
 * Keeps a sorted list of handlers and sends touch events down it. A began event creates the shared
 * Touch and offers it around; handlers that answer true record the finger's id, and later phases
 * go to them alone until ended or cancelled forgets the touch. While a dispatch runs the list
 * keeps its entries: removals set a flag, additions wait in a second list, and the outermost
 * dispatch applies both as it finishes.
 */
#include "engine/input/TouchDispatcher.h"

#include <algorithm>

namespace engine {

TouchDispatcher& TouchDispatcher::instance() {
  static TouchDispatcher* dispatcher = new TouchDispatcher();
  return *dispatcher;
}

namespace {

template <typename Handlers>
void sortByPriority(Handlers& handlers) {
  std::stable_sort(handlers.begin(), handlers.end(), [](const auto& a, const auto& b) {
    // Order numbers settle ties: priorities 0, -1, 0 registered as orders 0, 1, 2 come out as
    // orders 1, 0, 2.
    return a->priority != b->priority ? a->priority < b->priority : a->order < b->order;
  });
}

}  // namespace

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority,
                                          bool swallowsTouches) {
  // A handler flagged as removed does not count as registered, so a delegate removed and added
  // again within one dispatch gets a new entry without claims.
  if (!delegate || isRegistered(delegate)) return;
  auto handler = std::make_shared<Handler>(
      Handler{delegate, priority, swallowsTouches, nextOrder_++, {}, false});
  if (dispatching_) {
    toAdd_.push_back(std::move(handler));
    return;
  }
  handlers_.push_back(std::move(handler));
  sortByPriority(handlers_);
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
  if (!delegate) return;
  if (dispatching_) {
    toAdd_.erase(std::remove_if(toAdd_.begin(), toAdd_.end(),
                                [&](const auto& h) { return h->delegate == delegate; }),
                 toAdd_.end());
    // A removed handler hears nothing more, even later in the same dispatch; its entry goes
    // when the dispatch is over.
    for (auto& h : handlers_) {
      if (h->delegate == delegate) h->removed = true;
    }
    return;
  }
  handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(),
                                 [&](const auto& h) { return h->delegate == delegate; }),
                  handlers_.end());
}

void TouchDispatcher::removeAllDelegates() {
  // Flagged even when the list is cleared below or kept, because a running dispatch walks a copy
  // that shares these handlers and skips them by this flag.
  for (auto& h : handlers_) h->removed = true;
  toAdd_.clear();
  if (!dispatching_) handlers_.clear();
}

bool TouchDispatcher::isRegistered(const TouchDelegate* delegate) const {
  for (const auto& h : handlers_) {
    if (h->delegate == delegate && !h->removed) return true;
  }
  for (const auto& h : toAdd_) {
    if (h->delegate == delegate) return true;
  }
  return false;
}

void TouchDispatcher::touchBegan(int id, Vec2 location) {
  touches_[id] = RefPtr<Touch>(new Touch(id, location));
  touches_[id]->release();  // the map's RefPtr holds the only reference
  dispatch(Phase::Began, id, location);
}

void TouchDispatcher::touchMoved(int id, Vec2 location) {
  dispatch(Phase::Moved, id, location);
}

void TouchDispatcher::touchEnded(int id, Vec2 location) {
  dispatch(Phase::Ended, id, location);
  touches_.erase(id);
}

void TouchDispatcher::touchCancelled(int id, Vec2 location) {
  dispatch(Phase::Cancelled, id, location);
  touches_.erase(id);
}

void TouchDispatcher::dispatch(Phase phase, int id, Vec2 location) {
  auto found = touches_.find(id);
  if (found == touches_.end()) return;  // moved/ended without a began
  RefPtr<Touch> touch = found->second;
  if (phase != Phase::Began) touch->moveTo(location);
  if (!enabled_) return;

  // A depth count, since a handler may send another touch event from inside its call-back; the
  // inner dispatch then leaves pending changes to the outer one.
  ++dispatching_;
  std::vector<std::shared_ptr<Handler>> snapshot = handlers_;
  for (auto& h : snapshot) {
    // Checked before the delegate is used at all, because one removed earlier in this dispatch may
    // already be freed.
    if (h->removed) continue;
    RefPtr<Ref> owner(h->delegate->touchDelegateOwner());
    bool claimedHere = false;
    if (phase == Phase::Began) {
      // A handler that removed itself inside touchBegan neither claims the touch nor swallows it,
      // whatever it answered.
      if (h->delegate->touchBegan(touch.get()) && !h->removed) {
        h->claimed.insert(id);
        claimedHere = true;
      }
    } else if (h->claimed.count(id)) {
      claimedHere = true;
      if (phase != Phase::Moved) h->claimed.erase(id);
      switch (phase) {
        case Phase::Moved:
          h->delegate->touchMoved(touch.get());
          break;
        case Phase::Ended:
          h->delegate->touchEnded(touch.get());
          break;
        default:
          h->delegate->touchCancelled(touch.get());
          break;
      }
    }
    // With A not swallowing, then B swallowing, then C, all willing, began is claimed by A and B
    // and stops there; moved reaches the same two, and C hears nothing.
    if (claimedHere && h->swallows) break;
  }
  --dispatching_;
  if (!dispatching_) applyPending();
}

void TouchDispatcher::applyPending() {
  // What a dispatch changed comes out as if applied at once: entries removed during it go, and
  // the additions still wanted (each one at most once, in order of registration) join.
  handlers_.erase(
      std::remove_if(handlers_.begin(), handlers_.end(), [](const auto& h) { return h->removed; }),
      handlers_.end());
  std::vector<std::shared_ptr<Handler>> additions;
  additions.swap(toAdd_);
  for (auto& h : additions) handlers_.push_back(std::move(h));
  sortByPriority(handlers_);
}

}  // namespace engine
