// The recommendation banner and the more-apps board against the local stand-in service: the feed
// fetches the list and the picture, the banner slides in once the picture is there, and the button
// places it again (the feed grants two a run); the board hangs at the top left and cycles through
// the icons the catalogue downloaded. Host calls (the download message, the package question, the
// more-apps view) are printed.
// Run: build/dev/tools/ads_sample/ads_sample (needs a display; OPPOSITES_HEADLESS=1 runs 4 s
// offscreen, or OPPOSITES_FRAMES frames, and saves ads_sample.png in the sample's writable folder).
// The stand-in service starts in-process unless OPPOSITES_SERVICE_ROOT names one already running.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "Classes/plugins/ads/PublicADS.h"
#include "Classes/plugins/ads/ServiceAddresses.h"
#include "Classes/plugins/ads/VXMoreIconLayer.h"
#include "engine/core/Log.h"
#include "engine/data/Files.h"
#include "engine/director/Director.h"
#include "engine/jni/StaticMethod.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Platform.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tools/standin/StandInService.h"

namespace {

// The host, as far as the sample needs one: prints every call; no package is installed and the
// network is always there.
class PrintingHostMethod : public engine::jni::StaticMethod {
 public:
  explicit PrintingHostMethod(std::string name) : name_(std::move(name)) {}
  void callVoid() override { std::printf("host: %s()\n", name_.c_str()); }
  void callVoidInt(int value) override { std::printf("host: %s(%d)\n", name_.c_str(), value); }
  void callVoidString(const std::string& text) override {
    std::printf("host: %s(%s)\n", name_.c_str(), text.c_str());
  }
  bool callBooleanString(const std::string& text) override {
    std::printf("host: %s(%s) -> false\n", name_.c_str(), text.c_str());
    return false;
  }
  bool callBoolean() override {
    std::printf("host: %s() -> true\n", name_.c_str());
    return true;
  }

 private:
  std::string name_;
};

class SampleScreen : public engine::Layer {
 public:
  static SampleScreen* create() { return engine::createAutoreleased<SampleScreen>(); }

  bool init() override {
    if (!Layer::init()) return false;
    engine::Sprite* backdrop = engine::Sprite::create("UnitMenu/image/bg.jpg");
    backdrop->setPosition(640, 384);
    backdrop->setScaleX(1.25f);
    addChild(backdrop, -1);

    status_ = engine::Label::create("Fetching the recommendation...", "Helvetica-Bold", 30);
    status_->setPosition(640, 730);
    status_->setColor(engine::Color3B(255, 255, 255));
    addChild(status_, 10);

    // Left of where the banner rests, so it stays reachable while one is shown.
    auto* normal = engine::ColorLayer::create(engine::Color4B(250, 146, 40, 255), 100, 70);
    auto* pressed = engine::ColorLayer::create(engine::Color4B(255, 214, 58, 255), 100, 70);
    auto* button = engine::MenuItemSprite::create(
        normal, pressed, [this](engine::MenuItem*) { showBanner("button"); });
    button->setPosition(55, 75);
    addChild(engine::Menu::create({button}), 10);
    engine::Label* caption = engine::Label::create("Show", "Helvetica-Bold", 28);
    caption->setPosition(55, 75);
    addChild(caption, 11);

    addChild(VXMoreIconLayer::createTheMoreIcon(), 5);
    schedule(
        "watch", [this](float) { watchFeed(); }, 0.1f);
    return true;
  }

 private:
  void watchFeed() {
    if (shownForPicture_ || !PublicADS::sharedPublicADS()->isImageReady()) return;
    shownForPicture_ = true;
    showBanner("picture downloaded");
  }

  void showBanner(const char* why) {
    removeChildByTag(PublicADS::kBannerTag);
    const bool placed = PublicADS::sharedPublicADS()->setADsShow(this);
    const std::string text = std::string(why) + ": " + (placed ? "banner placed" : "refused");
    std::printf("sample: %s\n", text.c_str());
    status_->setString(text);
  }

  engine::Label* status_ = nullptr;
  bool shownForPicture_ = false;
};

}  // namespace

int main() {
  std::setvbuf(stdout, nullptr, _IOLBF,
               0);  // the host lines interleave with the log as they happen
  std::unique_ptr<standin::StandInService> service;
  if (!std::getenv(service_addresses::kRootVariable)) {
    service = std::make_unique<standin::StandInService>();
    setenv(service_addresses::kRootVariable, service->root().c_str(), 1);
  }
  std::printf("sample: services at %s\n", service_addresses::serviceRoot().c_str());
  if (!std::getenv("OPPOSITES_WRITABLE")) {
    engine::Files::instance().setWritablePath("/tmp/opposites-ads-sample/");
    // Starts each run with an empty icon cache, so the icons are seen arriving.
    std::error_code ignored;
    std::filesystem::remove_all("/tmp/opposites-ads-sample/imageCache", ignored);
  }
  engine::jni::setMethodLookup([](const char*, const char* name, const char*) {
    return std::make_unique<PrintingHostMethod>(name);
  });

  engine::Director& director = engine::Director::instance();
  if (!engine::platform::displayAvailable() && !std::getenv("OPPOSITES_HEADLESS")) {
    std::fprintf(stderr,
                 "ads_sample: no display found. Run it under a desktop session, under "
                 "xvfb-run, or with OPPOSITES_HEADLESS=1 for an offscreen run.\n");
    return 2;
  }
  if (!director.openSurface(1280, 768, "Opposites recommendation sample")) return 1;

  PublicADS* feed = PublicADS::sharedPublicADS();
  feed->setAdsUrl(service_addresses::feedListUrl().c_str());
  feed->setRequestData(335, "bigandsmall", 1, 5, -1);
  feed->setDisplayOrder(1);
  feed->getAds();

  engine::Scene* scene = engine::Scene::create();
  scene->addChild(SampleScreen::create());
  director.runWithScene(scene);

  const bool headless = engine::platform::surfaceKind() == engine::platform::SurfaceKind::Offscreen;
  Uint64 last = SDL_GetPerformanceCounter();
  const int headlessFrames =
      std::getenv("OPPOSITES_FRAMES") ? std::atoi(std::getenv("OPPOSITES_FRAMES")) : 240;
  for (int frame = 0; headless ? frame < headlessFrames : true; ++frame) {
    if (!director.pumpPlatformEvents()) director.end();
    Uint64 now = SDL_GetPerformanceCounter();
    double dt = static_cast<double>(now - last) / SDL_GetPerformanceFrequency();
    last = now;
    if (!director.mainLoop(headless ? 1.0 / 60 : dt)) break;
    // Headless frames are simulated: give the network thread real time to answer.
    SDL_Delay(headless ? 5 : 16);
  }
  if (headless) director.screenshot(engine::Files::instance().writablePath() + "ads_sample.png");
  director.reset();
  director.closeSurface();
  PublicADS::purgeSharedPublicADS();
  engine::HttpClient::instance().shutdown();
  engine::jni::setMethodLookup({});
  return 0;
}
