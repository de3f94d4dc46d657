// The application object: launch, background and foreground handlers.
#pragma once

#include "engine/director/Application.h"

namespace engine {
class Scene;
}

class AppDelegate : public engine::Application {
 public:
  ~AppDelegate() override;
  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;

  // The scene shown once the intro video has ended.
  static engine::Scene* buildFirstScene();
  // Hands the screens the services of subsystems they may not name (the feed's banner); the
  // launch does it first, and the application takes them back when it goes.
  static void connectScreenServices();
};
