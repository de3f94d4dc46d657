// The device back key (and menu key), delivered to every delegate that enabled it, in order of
// enabling. Like touch handlers, each delegate names an owner that the dispatch retains, so a
// handler may remove its own layer (or replace the scene) and still return into a live object.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

class KeypadDelegate {
 public:
  virtual ~KeypadDelegate() = default;
  virtual void keyBackClicked() {}
  virtual void keyMenuClicked() {}
  // The object that keeps the delegate alive during dispatch (usually the node itself).
  virtual Ref* keypadDelegateOwner() = 0;
};

class KeypadDispatcher {
 public:
  static KeypadDispatcher& instance();
  void add(KeypadDelegate* delegate);
  // Takes effect at once: a delegate removed during a dispatch hears nothing more of it.
  void remove(KeypadDelegate* delegate);
  void removeAll() { delegates_.clear(); }
  // Answers whether any delegate heard it.
  bool dispatchBack();
  bool dispatchMenu();
  size_t size() const { return delegates_.size(); }

 private:
  bool dispatch(void (KeypadDelegate::*handler)());

  std::vector<KeypadDelegate*> delegates_;
};

}  // namespace engine
