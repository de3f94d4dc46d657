// Timers: a node's call-back every interval, while the node is on the stage.
// The first tick comes one interval after scheduling. Timers tick in the order scheduled;
// unscheduling (also from inside a tick) takes effect at once.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Node;

class Scheduler {
 public:
  static Scheduler& instance();

  void schedule(Node* target, const std::string& key, std::function<void(float)> tick,
                float interval);
  void unschedule(Node* target, const std::string& key);
  void unscheduleAll(Node* target);
  bool isScheduled(const Node* target, const std::string& key) const;
  void update(double dt);
  void reset();
  size_t size() const { return timers_.size(); }

 private:
  struct Timer {
    Node* target;  // retained while scheduled
    std::string key;
    std::function<void(float)> tick;
    double interval;
    double elapsed = 0;
    bool removed = false;
  };
  void compact();

  std::vector<Timer*> timers_;
  int updating_ = 0;
};

}  // namespace engine
