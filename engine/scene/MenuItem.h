// Menu items: a node with a normal and a selected image that calls back when activated.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Node.h"

namespace engine {

class MenuItem;
using MenuCallback = std::function<void(MenuItem* item)>;

class MenuItem : public Node {
 public:
  const char* typeName() const override { return "MenuItem"; }
  virtual void selected() { selected_ = true; }
  virtual void unselected() { selected_ = false; }
  // Calls back when enabled. The call-back may remove the item or replace the scene.
  virtual void activate();
  bool isSelected() const { return selected_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }
  void setCallback(MenuCallback callback) { callback_ = std::move(callback); }
  Rect rect() const { return boundingBox(); }

 protected:
  bool initWithCallback(MenuCallback callback);

 private:
  MenuCallback callback_;
  bool selected_ = false;
  bool enabled_ = true;
};

// An item showing one node normally and another while pressed.
class MenuItemSprite : public MenuItem {
 public:
  static MenuItemSprite* create(Node* normal, Node* selected, MenuCallback callback);
  bool init(Node* normal, Node* selected, MenuCallback callback);
  const char* typeName() const override { return "MenuItemSprite"; }
  void selected() override;
  void unselected() override;
  Node* normalImage() const { return normal_; }
  Node* selectedImage() const { return selected_; }

 private:
  Node* normal_ = nullptr;  // children of the item
  Node* selected_ = nullptr;
};

// An item built from two image files.
class MenuItemImage : public MenuItemSprite {
 public:
  static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                               MenuCallback callback);
  bool init(const std::string& normalImage, const std::string& selectedImage,
            MenuCallback callback);
  const char* typeName() const override { return "MenuItemImage"; }
};

}  // namespace engine
