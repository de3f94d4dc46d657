#include "engine/core/Notifications.h"

#include <algorithm>

namespace engine {

NotificationCenter& NotificationCenter::instance() {
  static NotificationCenter* center = new NotificationCenter();
  return *center;
}

void NotificationCenter::addObserver(const void* owner, const std::string& name,
                                     std::function<void()> handler) {
  observers_.push_back(std::make_shared<Observer>(Observer{owner, name, std::move(handler)}));
}

void NotificationCenter::removeObserver(const void* owner) {
  for (const auto& o : observers_) {
    if (o->owner == owner) o->removed = true;  // a post in progress still holds it
  }
  observers_.erase(std::remove_if(observers_.begin(), observers_.end(),
                                  [&](const auto& o) { return o->owner == owner; }),
                   observers_.end());
}

void NotificationCenter::post(const std::string& name) {
  ++postCounts_[name];
  // The snapshot keeps each observer (and its handler) alive while it runs; the flag skips those
  // removed by an earlier handler of this post.
  const std::vector<std::shared_ptr<Observer>> snapshot = observers_;
  for (const auto& o : snapshot) {
    if (!o->removed && o->name == name && o->handler) o->handler();
  }
}

unsigned NotificationCenter::postedCount(const std::string& name) const {
  auto found = postCounts_.find(name);
  return found == postCounts_.end() ? 0 : found->second;
}

void NotificationCenter::reset() {
  for (const auto& o : observers_) o->removed = true;
  observers_.clear();
  postCounts_.clear();
}

}  // namespace engine
