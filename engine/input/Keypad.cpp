#include "engine/input/Keypad.h"

#include <algorithm>

#include "engine/core/Ref.h"

namespace engine {

KeypadDispatcher& KeypadDispatcher::instance() {
  static KeypadDispatcher* dispatcher = new KeypadDispatcher();
  return *dispatcher;
}

void KeypadDispatcher::add(KeypadDelegate* delegate) {
  if (delegate && std::find(delegates_.begin(), delegates_.end(), delegate) == delegates_.end()) {
    delegates_.push_back(delegate);
  }
}

void KeypadDispatcher::remove(KeypadDelegate* delegate) {
  delegates_.erase(std::remove(delegates_.begin(), delegates_.end(), delegate), delegates_.end());
}

bool KeypadDispatcher::dispatchBack() {
  return dispatch(&KeypadDelegate::keyBackClicked);
}

bool KeypadDispatcher::dispatchMenu() {
  return dispatch(&KeypadDelegate::keyMenuClicked);
}

bool KeypadDispatcher::dispatch(void (KeypadDelegate::*handler)()) {
  // Every owner in the snapshot is retained until the whole dispatch is over: a handler usually
  // replaces the scene or removes layers, and neither its own layer nor a later one in the
  // snapshot may be freed while this loop can still reach it. Delegates removed by then (their
  // layer left the stage) are skipped.
  struct Entry {
    KeypadDelegate* delegate;
    RefPtr<Ref> owner;
  };
  std::vector<Entry> snapshot;
  snapshot.reserve(delegates_.size());
  for (KeypadDelegate* d : delegates_)
    snapshot.push_back({d, RefPtr<Ref>(d->keypadDelegateOwner())});
  bool heard = false;
  for (const Entry& e : snapshot) {
    if (std::find(delegates_.begin(), delegates_.end(), e.delegate) == delegates_.end()) continue;
    (e.delegate->*handler)();
    heard = true;
  }
  return heard;
}

}  // namespace engine
