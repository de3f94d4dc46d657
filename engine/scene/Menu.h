// Menu: a layer of items that takes touches before ordinary handlers (priority -128) and
// swallows the touches it claims. An item fires when the touch is released inside it.
#pragma once

#include <initializer_list>

#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"

namespace engine {

class Menu : public Layer {
 public:
  static constexpr int kHandlerPriority = -128;

  static Menu* create();
  static Menu* create(std::initializer_list<MenuItem*> items);
  bool init() override;
  const char* typeName() const override { return "Menu"; }

  // Turning a menu off keeps it drawn but deaf to touches.
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }

  void registerWithTouchDispatcher() override;
  bool touchBegan(Touch* touch) override;
  void touchMoved(Touch* touch) override;
  void touchEnded(Touch* touch) override;
  void touchCancelled(Touch* touch) override;
  void onExit() override;

 private:
  MenuItem* itemForTouch(Touch* touch) const;
  RefPtr<MenuItem> selectedItem_;
  bool tracking_ = false;
  bool enabled_ = true;
};

}  // namespace engine
