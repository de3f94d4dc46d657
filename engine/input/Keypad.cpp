#include "engine/input/Keypad.h"

#include <algorithm>

namespace engine {

KeypadDispatcher& KeypadDispatcher::instance() {
  static KeypadDispatcher* dispatcher = new KeypadDispatcher();
  return *dispatcher;
}

void KeypadDispatcher::add(KeypadDelegate* delegate) {
  if (std::find(delegates_.begin(), delegates_.end(), delegate) == delegates_.end()) {
    delegates_.push_back(delegate);
  }
}

void KeypadDispatcher::remove(KeypadDelegate* delegate) {
  delegates_.erase(std::remove(delegates_.begin(), delegates_.end(), delegate), delegates_.end());
}

bool KeypadDispatcher::dispatchBack() {
  // A handler usually replaces the scene; later handlers in the snapshot that were removed by
  // then (their layer left the stage) are skipped.
  std::vector<KeypadDelegate*> snapshot = delegates_;
  bool heard = false;
  for (KeypadDelegate* d : snapshot) {
    if (std::find(delegates_.begin(), delegates_.end(), d) == delegates_.end()) continue;
    d->keyBackClicked();
    heard = true;
  }
  return heard;
}

bool KeypadDispatcher::dispatchMenu() {
  std::vector<KeypadDelegate*> snapshot = delegates_;
  bool heard = false;
  for (KeypadDelegate* d : snapshot) {
    if (std::find(delegates_.begin(), delegates_.end(), d) == delegates_.end()) continue;
    d->keyMenuClicked();
    heard = true;
  }
  return heard;
}

}  // namespace engine
