/*
 * Puts the winning scene on top of a game's layer and later hands control back through the game's
 * own callback. The same path constants feed the picture lists for decoding ahead and the sprites
 * themselves, so both stay in step. The layer must have loaded the lion's sheet before
 * playWinCelebration runs, since the lion is made from cached frames.
 */
#include "Classes/shell/Celebration.h"

#include "Classes/shell/FrameAnimation.h"
#include "Classes/shell/ScreenKit.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace {

struct TurningImage {
  const char* file;
  float toDegrees;  // reached in kTurnSeconds, then again and again from there
};

constexpr double kTurnSeconds = 9.0;

// In the order they are added: two turn one way, two the other.
constexpr TurningImage kTurningImages[] = {
    {"ListenGame/image/winLayer/win5-ipad.png", -180},
    {"ListenGame/image/winLayer/win4-ipad.png", 180},
    {"ListenGame/image/winLayer/win3-ipad.png", -180},
    {"ListenGame/image/winLayer/win2-ipad.png", 180},
};

constexpr char kBackdrop[] = "ListenGame/image/winLayer/winbg-ipad.png";
constexpr char kLionFrame[] = "winlion1.png";
constexpr char kLionStem[] = "winlion";
constexpr int kLionFrames = 4;
constexpr float kLionSecondsPerFrame = 0.1f;
constexpr engine::Vec2 kLionPosition(640, 400);

}  // namespace

// Built on the first call and never deleted, so the returned reference stays valid until the
// process ends. It holds five paths, the backdrop first.
const std::vector<std::string>& celebration::images() {
  static const auto* list = [] {
    auto* paths = new std::vector<std::string>{kBackdrop};
    for (const TurningImage& image : kTurningImages) paths->push_back(image.file);
    return paths;
  }();
  return *list;
}

engine::ImagePrefetch celebration::soon() {
  // A copy, because the shared list must not gain the lion's picture.
  std::vector<std::string> paths = images();
  paths.emplace_back(celebration::kLionPicture);
  return engine::ImagePrefetch(paths);
}

void playWinCelebration(engine::Node* layer, const CelebrationParams& params) {
  // Without a layer nothing happens at all: touches stay open and backMenu is never called.
  if (!layer) return;
  if (params.closeTouches) params.closeTouches();
  engine::AudioEngine& audio = engine::AudioEngine::instance();
  audio.stopBackgroundMusic();
  audio.playEffect(celebration::kWinSound);

  screen_kit::addBackdrop(layer, kBackdrop, celebration::kZOrder);
  for (const TurningImage& image : kTurningImages) {
    engine::Sprite* sprite = engine::Sprite::create(image.file);
    sprite->setPosition(640, 384);
    sprite->runAction(
        engine::RepeatForever::create(engine::RotateTo::create(kTurnSeconds, image.toDegrees)));
    layer->addChild(sprite, celebration::kZOrder);
  }

  engine::Sprite* lion = engine::Sprite::createWithSpriteFrameName(kLionFrame);
  lion->setPosition(kLionPosition);
  runNumberedFrameAnimation(kLionStem, kLionFrames, lion, true, 0, kLionSecondsPerFrame);
  layer->addChild(lion, celebration::kZOrder);

  // Copied because the callback runs five seconds later, when the caller's params may no longer
  // exist.
  std::function<void()> backMenu = params.backMenu;
  layer->runAction(engine::Sequence::create(engine::DelayTime::create(celebration::kSecondsToMenu),
                                            engine::CallFunc::create([backMenu] {
                                              // Calling an empty std::function would throw, so a
                                              // missing callback is passed over.
                                              if (backMenu) backMenu();
                                            })));
}
