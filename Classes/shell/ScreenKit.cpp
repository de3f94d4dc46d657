/*
 * Supplies the parts screens share and the switch from one screen to the next. The add functions
 * attach what they create to the caller's parent and return it for further changes. Picture lists
 * are merged without repeats, so waysBackImages can go into prefetchAhead beside a screen's own
 * lists.
 */
#include "Classes/shell/ScreenKit.h"

#include <algorithm>
#include <utility>

#include "Classes/shell/LoadingLayer.h"
#include "Classes/shell/TargetScenes.h"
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
  // Popping comes first: with an end screen above a game, it leaves the game alone on the stack,
  // and the replacement then swaps that last scene for the new one. A null scene has already
  // returned, leaving the stack as it was.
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
        // Calling an empty std::function would throw, so a button without an action does nothing.
        if (onTap) onTap();
      });
  engine::Menu* menu = engine::Menu::create({back});
  menu->setPosition(position);
  parent->addChild(menu, z);
  return menu;
}

engine::ImagePrefetch prefetchAhead(std::initializer_list<std::vector<std::string>> soon,
                                    std::initializer_list<std::vector<std::string>> inCase) {
  std::vector<std::string> soonPaths, inCasePaths;
  auto addNew = [&](std::vector<std::string>& to, const std::vector<std::string>& list) {
    for (const std::string& path : list) {
      if (std::find(soonPaths.begin(), soonPaths.end(), path) == soonPaths.end() &&
          std::find(inCasePaths.begin(), inCasePaths.end(), path) == inCasePaths.end()) {
        to.push_back(path);
      }
    }
  };
  // The soon lists go first, so a path in both groups stays there: {a, b} and {b, c} give a, b and
  // c.
  for (const std::vector<std::string>& list : soon) addNew(soonPaths, list);
  for (const std::vector<std::string>& list : inCase) addNew(inCasePaths, list);
  return engine::ImagePrefetch(soonPaths, inCasePaths);
}

const std::vector<std::string>& waysBackImages() {
  // Built on the first call and never freed, so the returned reference stays valid until the
  // process ends.
  static const auto* images = [] {
    auto* list = new std::vector<std::string>(targetSceneImages(kTargetMainMenu));
    for (const std::string& path : LoadingLayer::images()) {
      if (std::find(list->begin(), list->end(), path) == list->end()) list->push_back(path);
    }
    return list;
  }();
  return *images;
}

}  // namespace screen_kit
