/*
 * Turns one touch at a time into a press of an item: touchBegan picks and highlights the item
 * under the finger, touchMoved shifts the highlight, and touchEnded activates the item if the
 * release still lies on it. selectedItem_ may be null while tracking_ is true, when the finger has
 * slid off the items.
 */
#include "engine/scene/Menu.h"

#include "engine/input/TouchDispatcher.h"

namespace engine {

Menu* Menu::create() {
  return createAutoreleased<Menu>();
}

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
  Menu* menu = create();
  for (MenuItem* item : items) menu->addChild(item);
  return menu;
}

bool Menu::init() {
  if (!Layer::init()) return false;
  setTouchEnabled(true);
  return true;
}

void Menu::registerWithTouchDispatcher() {
  TouchDispatcher::instance().addTargetedDelegate(this, kHandlerPriority, true);
}

MenuItem* Menu::itemForTouch(Touch* touch) const {
  // An item's rect is in its parent's space, which is this menu's own, so one conversion serves
  // all items.
  const Vec2 local = convertToNodeSpace(touch->getLocation());
  // Topmost first: later children draw above earlier ones at equal z.
  const auto& children = getChildren();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    auto* item = dynamic_cast<MenuItem*>(*it);
    if (item && item->isVisible() && item->isEnabled() && item->rect().containsPoint(local)) {
      return item;
    }
  }
  return nullptr;
}

bool Menu::touchBegan(Touch* touch) {
  if (tracking_ || !enabled_ || !isVisible() || !isRunning()) return false;
  // isVisible tells only of the node itself, so a hidden ancestor has to be looked for up the
  // tree.
  for (const Node* p = getParent(); p; p = p->getParent()) {
    if (!p->isVisible()) return false;
  }
  MenuItem* item = itemForTouch(touch);
  if (!item) return false;
  selectedItem_ = RefPtr<MenuItem>(item);
  item->selected();
  tracking_ = true;
  return true;
}

void Menu::touchMoved(Touch* touch) {
  MenuItem* item = itemForTouch(touch);
  if (item == selectedItem_.get()) return;
  if (selectedItem_) selectedItem_->unselected();
  selectedItem_ = RefPtr<MenuItem>(item);
  if (item) item->selected();
}

void Menu::touchEnded(Touch* touch) {
  tracking_ = false;
  RefPtr<MenuItem> item = selectedItem_;
  // Cleared before activate, so code run by the call-back finds the menu ready for a new touch.
  selectedItem_.reset();
  if (!item) return;
  item->unselected();
  // The release point decides, also when no move arrived in between.
  if (itemForTouch(touch) != item.get()) return;
  RefPtr<Menu> keep(this);
  item->activate();
}

void Menu::touchCancelled(Touch* touch) {
  tracking_ = false;
  if (selectedItem_) selectedItem_->unselected();
  selectedItem_.reset();
}

void Menu::onExit() {
  if (selectedItem_) selectedItem_->unselected();
  selectedItem_.reset();
  tracking_ = false;
  Layer::onExit();
}

}  // namespace engine
