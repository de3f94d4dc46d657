// Layer: a full-stage node that can take single touches and the device back key.
// Touch and back-key handlers are registered while the layer is on the stage and enabled.
#pragma once

#include "engine/input/Keypad.h"
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

namespace engine {

class Layer : public Node, public TouchDelegate, public KeypadDelegate {
 public:
  static Layer* create();
  bool init() override;
  ~Layer() override;
  const char* typeName() const override { return "Layer"; }

  // Registers or removes the touch handler at once when on the stage, else on entering.
  void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const { return touchEnabled_; }
  // Default: priority 0, not swallowing. Override to choose another priority or swallowing.
  virtual void registerWithTouchDispatcher();
  void setKeypadEnabled(bool enabled);
  bool isKeypadEnabled() const { return keypadEnabled_; }

  void onEnter() override;
  void onExit() override;

  Ref* touchDelegateOwner() override { return this; }
  Ref* keypadDelegateOwner() override { return this; }

 private:
  bool touchEnabled_ = false;
  bool keypadEnabled_ = false;
};

}  // namespace engine
