// What every screen repeats: the one-layer scene factory, the click sound, the full-screen
// backdrop and the back button.
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/Types.h"
#include "engine/scene/ImagePrefetch.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {
class Menu;
class Sprite;
}  // namespace engine

namespace screen_kit {

constexpr char kClickSound[] = "PublicAudio/pubclick.mp3";
constexpr char kBackButtonImage[] = "PublicImage/pubback.png";
constexpr float kBackdropScaleX = 1.25f;

// A new scene holding a new layer of the screen (the scene stays empty when the build fails).
template <typename Screen>
engine::Scene* sceneWithLayer() {
  engine::Scene* scene = engine::Scene::create();
  if (Screen* layer = Screen::create()) scene->addChild(layer);
  return scene;
}

// "PublicAudio/pubclick.mp3", once.
void playClick();

// A full-screen picture at the stage's centre (640, 384), stretched 1.25 horizontally only.
engine::Sprite* addBackdrop(engine::Node* parent, const std::string& file, int z = 0,
                            int tag = engine::Node::kNoTag);

// Shows `next` in place of every scene on the stack. Only end screens are ever stacked, and
// a screen that is left can never show again; what waits to cover it in the same frame (an end
// screen a video's end pushed just before the child's tap was judged) goes too, or the screen
// would stay under its successor for good.
void showInstead(engine::Scene* next);

// A one-item menu showing "PublicImage/pubback.png" for both states at `position`.
engine::Menu* addBackButton(engine::Node* parent, engine::Vec2 position, int z,
                            std::function<void()> onTap);

// ---- Pictures ahead ----
// A screen holds a lease on every picture it may show next, started as it is built: those it
// shows later in play and those of the screens it builds on the spot (a tap that leads straight
// to another screen, without the loading screen's time). They are decoded on worker threads
// meanwhile, so neither shows up as a frame spent decoding. Each picture once, in the given order.
// `soon`: what it shows next in play (its renderer copies are made ahead too); `inCase`: where a
// button may lead (the others wait packed, a tenth of their size, until a first draw unpacks them).
engine::ImagePrefetch prefetchAhead(std::initializer_list<std::vector<std::string>> soon,
                                    std::initializer_list<std::vector<std::string>> inCase = {});

// Where every activity's ways out lead: the main menu (its back button builds one at once) and
// the loading screen (the device's back key).
const std::vector<std::string>& waysBackImages();

// A table of picture paths as a list.
inline std::vector<std::string> imageList(const char* const* paths, size_t count) {
  return std::vector<std::string>(paths, paths + count);
}

}  // namespace screen_kit
