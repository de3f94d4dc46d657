// The instant actions: call-backs (with or without the node), show, hide and place.
// A call-back may stop its own action, stop every action of its node, remove its node (with
// clean-up) or replace the scene; the composites around it notice and stop touching it.
#pragma once

#include <functional>

#include "engine/action/ActionInstant.h"
#include "engine/core/Types.h"

namespace engine {

class CallFunc : public ActionInstant {
 public:
  static CallFunc* create(std::function<void()> callback);
  bool init(std::function<void()> callback);
  void update(float progress) override;

 private:
  std::function<void()> callback_;
};

// Calls back with the node that runs the action.
class CallFuncN : public ActionInstant {
 public:
  static CallFuncN* create(std::function<void(Node*)> callback);
  bool init(std::function<void(Node*)> callback);
  void update(float progress) override;

 private:
  std::function<void(Node*)> callback_;
};

class Show : public ActionInstant {
 public:
  static Show* create();
  bool init() { return true; }
  void update(float progress) override;
};

class Hide : public ActionInstant {
 public:
  static Hide* create();
  bool init() { return true; }
  void update(float progress) override;
};

// Sets the node's position.
class Place : public ActionInstant {
 public:
  static Place* create(Vec2 position);
  bool init(Vec2 position);
  void update(float progress) override;

 private:
  Vec2 position_;
};

}  // namespace engine
