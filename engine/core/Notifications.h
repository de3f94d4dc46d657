// Named notifications posted on the main thread to whoever observes them.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class NotificationCenter {
 public:
  static NotificationCenter& instance();
  // Observers hear a name in the order they were added; one added during a post hears the next.
  void addObserver(const void* owner, const std::string& name, std::function<void()> handler);
  // Takes effect at once: removed during a post, the owner's observers hear nothing more of it.
  void removeObserver(const void* owner);
  void post(const std::string& name);
  // How many times `name` was posted since start or reset (for tests and diagnostics).
  unsigned postedCount(const std::string& name) const;
  // Entries in the record of posts: one per name, however often it was posted.
  size_t postRecordSize() const { return postCounts_.size(); }
  void reset();

 private:
  struct Observer {
    const void* owner;
    std::string name;
    std::function<void()> handler;
    bool removed = false;
  };
  std::vector<std::shared_ptr<Observer>> observers_;
  std::map<std::string, unsigned> postCounts_;
};

}  // namespace engine
