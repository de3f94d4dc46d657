#include "Classes/shell/ScreenKit.h"

#include <utility>

#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"

namespace screen_kit {

void playClick() {
  engine::AudioEngine::instance().playEffect(kClickSound);
}

void showInstead(engine::Scene* next) {
  if (!next) return;
  engine::Director& director = engine::Director::instance();
  director.popToRootScene();
  director.replaceScene(next);
}

engine::Sprite* addBackdrop(engine::Node* parent, const std::string& file, int z, int tag) {
  engine::Sprite* backdrop = engine::Sprite::create(file);
  backdrop->setPosition(640, 384);
  backdrop->setScaleX(kBackdropScaleX);
  parent->addChild(backdrop, z, tag);
  return backdrop;
}

engine::Menu* addBackButton(engine::Node* parent, engine::Vec2 position, int z,
                            std::function<void()> onTap) {
  engine::MenuItemImage* back = engine::MenuItemImage::create(
      kBackButtonImage, kBackButtonImage, [onTap = std::move(onTap)](engine::MenuItem*) {
        if (onTap) onTap();
      });
  engine::Menu* menu = engine::Menu::create({back});
  menu->setPosition(position);
  parent->addChild(menu, z);
  return menu;
}

}  // namespace screen_kit
