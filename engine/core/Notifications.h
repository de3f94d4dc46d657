// Named notifications posted on the main thread to whoever observes them.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class NotificationCenter {
 public:
  static NotificationCenter& instance();
  void addObserver(const void* owner, const std::string& name, std::function<void()> handler);
  void removeObserver(const void* owner);
  void post(const std::string& name);
  // How many times `name` was posted since start or reset (for tests and diagnostics).
  unsigned postedCount(const std::string& name) const;
  void reset();

 private:
  struct Observer {
    const void* owner;
    std::string name;
    std::function<void()> handler;
  };
  std::vector<Observer> observers_;
  std::vector<std::string> posted_;
};

}  // namespace engine
