/*
 * Builds menu items and runs their call-backs. The image item makes its sprites and hands them to
 * the sprite item's init, which adds both as children at the same corner. After that a press only
 * switches which of the two is visible.
 */
#include "engine/scene/MenuItem.h"

#include "engine/scene/Sprite.h"

namespace engine {

bool MenuItem::initWithCallback(MenuCallback callback) {
  setAnchorPoint(Vec2(0.5f, 0.5f));
  callback_ = std::move(callback);
  return true;
}

void MenuItem::activate() {
  if (!enabled_ || !callback_) return;
  // The call-back may drop the last other reference to this item, so one is held until it returns.
  RefPtr<MenuItem> keep(this);
  MenuCallback callback = callback_;  // the call-back may replace itself
  callback(this);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, MenuCallback callback) {
  return createAutoreleased<MenuItemSprite>(normal, selected, std::move(callback));
}

bool MenuItemSprite::init(Node* normal, Node* selected, MenuCallback callback) {
  if (!initWithCallback(std::move(callback))) return false;
  normal_ = normal;
  selected_ = selected;
  if (normal_) {
    // Anchor and position at zero put the image's bottom-left corner on the item's own, where the
    // content size taken from it starts.
    normal_->setAnchorPoint(Vec2(0, 0));
    normal_->setPosition(0, 0);
    addChild(normal_);
    setContentSize(normal_->getContentSize());
  }
  if (selected_) {
    selected_->setAnchorPoint(Vec2(0, 0));
    selected_->setPosition(0, 0);
    addChild(selected_);
    selected_->setVisible(false);
  }
  return true;
}

void MenuItemSprite::selected() {
  MenuItem::selected();
  // Without a selected image the normal one stays on show, since hiding it would leave the item
  // blank.
  if (selected_) {
    if (normal_) normal_->setVisible(false);
    selected_->setVisible(true);
  }
}

void MenuItemSprite::unselected() {
  MenuItem::unselected();
  if (normal_) normal_->setVisible(true);
  if (selected_) selected_->setVisible(false);
}

MenuItemImage* MenuItemImage::create(const std::string& normalImage,
                                     const std::string& selectedImage, MenuCallback callback) {
  return createAutoreleased<MenuItemImage>(normalImage, selectedImage, std::move(callback));
}

bool MenuItemImage::init(const std::string& normalImage, const std::string& selectedImage,
                         MenuCallback callback) {
  Sprite* normal = Sprite::create(normalImage);
  Sprite* selected = selectedImage.empty() ? nullptr : Sprite::create(selectedImage);
  return MenuItemSprite::init(normal, selected, std::move(callback));
}

}  // namespace engine
