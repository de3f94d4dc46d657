// The game's application object: the engine calls its handlers at launch and when the app goes
// into or comes out of the background. One exists at a time.
#pragma once

namespace engine {

class Application {
 public:
  Application();
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  static Application* instance();

  // Runs once, when the drawing surface exists. Answers whether launching succeeded.
  virtual bool applicationDidFinishLaunching() = 0;
  virtual void applicationDidEnterBackground() = 0;
  virtual void applicationWillEnterForeground() = 0;

 private:
  static Application* current_;
};

}  // namespace engine
