// The device back key, delivered to every layer that enabled it, in order of enabling.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class KeypadDelegate {
 public:
  virtual ~KeypadDelegate() = default;
  virtual void keyBackClicked() {}
  virtual void keyMenuClicked() {}
};

class KeypadDispatcher {
 public:
  static KeypadDispatcher& instance();
  void add(KeypadDelegate* delegate);
  void remove(KeypadDelegate* delegate);
  void removeAll() { delegates_.clear(); }
  // Answers whether any delegate heard it.
  bool dispatchBack();
  bool dispatchMenu();
  size_t size() const { return delegates_.size(); }

 private:
  std::vector<KeypadDelegate*> delegates_;
};

}  // namespace engine
