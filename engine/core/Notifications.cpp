#include "engine/core/Notifications.h"

#include <algorithm>

namespace engine {

NotificationCenter& NotificationCenter::instance() {
  static NotificationCenter* center = new NotificationCenter();
  return *center;
}

void NotificationCenter::addObserver(const void* owner, const std::string& name,
                                     std::function<void()> handler) {
  observers_.push_back({owner, name, std::move(handler)});
}

void NotificationCenter::removeObserver(const void* owner) {
  observers_.erase(std::remove_if(observers_.begin(), observers_.end(),
                                  [&](const Observer& o) { return o.owner == owner; }),
                   observers_.end());
}

void NotificationCenter::post(const std::string& name) {
  posted_.push_back(name);
  std::vector<Observer> snapshot = observers_;
  for (const Observer& o : snapshot) {
    if (o.name == name && o.handler) o.handler();
  }
}

unsigned NotificationCenter::postedCount(const std::string& name) const {
  return static_cast<unsigned>(std::count(posted_.begin(), posted_.end(), name));
}

void NotificationCenter::reset() {
  observers_.clear();
  posted_.clear();
}

}  // namespace engine
