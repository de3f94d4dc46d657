/*
 * Keeps a list of timers in scheduling order and ticks the due ones once per update. Unscheduling
 * marks a timer as removed; compact later deletes it and gives up the retain on its target, at
 * once or when the outermost update ends. Entries and indices thus hold still while ticks
 * unschedule.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {

Scheduler& Scheduler::instance() {
  static Scheduler* scheduler = new Scheduler();  // never destroyed: nodes may outlive statics
  return *scheduler;
}

void Scheduler::schedule(Node* target, const std::string& key, std::function<void(float)> tick,
                         float interval) {
  if (!target) return;
  for (Timer* t : timers_) {
    // Scheduling a live key again swaps its interval and tick but keeps its elapsed time and its
    // place in the order.
    if (!t->removed && t->target == target && t->key == key) {
      t->interval = interval;
      t->tick = std::move(tick);
      return;
    }
  }
  target->retain();
  timers_.push_back(new Timer{target, key, std::move(tick), interval});
}

void Scheduler::unschedule(Node* target, const std::string& key) {
  for (Timer* t : timers_) {
    if (!t->removed && t->target == target && t->key == key) t->removed = true;
  }
  if (!updating_) compact();
}

void Scheduler::unscheduleAll(Node* target) {
  for (Timer* t : timers_) {
    if (t->target == target) t->removed = true;
  }
  if (!updating_) compact();
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
  for (const Timer* t : timers_) {
    if (!t->removed && t->target == target && t->key == key) return true;
  }
  return false;
}

void Scheduler::update(double dt) {
  ++updating_;
  // Timers added by a tick wait for the next update. Indexing also survives the vector growing
  // under the loop.
  const size_t count = timers_.size();
  for (size_t i = 0; i < count; ++i) {
    Timer* t = timers_[i];
    if (t->removed || !t->target->isRunning()) continue;
    t->elapsed += dt;
    if (t->interval <= 0) {
      t->elapsed = 0;
      auto tick = t->tick;  // the tick may reschedule and replace t->tick
      tick(static_cast<float>(dt));
      continue;
    }
    // One tick per frame at most, like a frame-driven timer; leftover time is kept.
    if (t->elapsed + 1e-9 >= t->interval) {
      float reported = static_cast<float>(t->elapsed);
      t->elapsed -= t->interval;
      // A long frame drops its backlog: with interval 0.1 and elapsed 0.35, one tick leaves 0.25,
      // which exceeds 0.1 and becomes 0.
      if (t->elapsed > t->interval) t->elapsed = 0;
      auto tick = t->tick;
      tick(reported);
    }
  }
  --updating_;
  if (!updating_) compact();
}

void Scheduler::compact() {
  std::vector<Timer*> dropped;
  auto keep = std::stable_partition(timers_.begin(), timers_.end(),
                                    [](const Timer* t) { return !t->removed; });
  dropped.assign(keep, timers_.end());
  timers_.erase(keep, timers_.end());
  // The list is settled before this loop, because a last release can run code that calls back into
  // the scheduler.
  for (Timer* t : dropped) {
    Node* target = t->target;
    delete t;
    target->release();
  }
}

void Scheduler::reset() {
  for (Timer* t : timers_) t->removed = true;
  compact();
}

}  // namespace engine
