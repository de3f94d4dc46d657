// Window events as the game's input: the mouse is touch 0, each finger a touch of its own, and
// nothing but quit and resize gets through while input is held. Runs on a window of SDL's
// offscreen driver, events pushed into SDL's queue.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/CrashHandler.h"
#include "engine/director/RecordingFormat.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "tests/support/TempDir.h"

namespace engine::platform {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 768;
constexpr SDL_TouchID kScreen = 7;

class DesktopInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A window needs a display as far as the platform knows; the offscreen driver needs none.
    setenv("DISPLAY", ":offscreen", 0);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    unsetenv("OPPOSITES_HEADLESS");
    // No GL driver: the window falls back to SDL's software renderer, and no driver is loaded
    // that would leave allocations behind when it is unloaded at exit.
    setenv("SDL_VIDEO_EGL_DRIVER", "no-egl-in-this-test", 1);
    setenv("SDL_VIDEO_GL_DRIVER", "no-gl-in-this-test", 1);
    // Nor a session bus, which SDL's video would reach for and whose library keeps what it read.
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    renderer_ = openSurface(kWidth, kHeight, "input test");
    ASSERT_TRUE(renderer_);
    ASSERT_EQ(SurfaceKind::Window, surfaceKind());
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }

  void TearDown() override {
    holdInput(false);
    closeSurface();
    renderer_.reset();
    // The window opened the video subsystem; its allocations go with it.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  static void finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.tfinger.type = type;
    e.tfinger.touchId = kScreen;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
  }

  static void mouseButton(Uint32 type, int x, int y, Uint32 device = 0) {
    SDL_Event e{};
    e.button.type = type;
    e.button.which = device;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  }

  static void key(SDL_Keycode sym) {
    SDL_Event e{};
    e.key.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    SDL_PushEvent(&e);
  }

  static void quit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
  }

  // The events of one poll, as "began 1 (320,384)", "back", "quit".
  static std::vector<std::string> poll() {
    std::vector<InputEvent> events;
    pollEvents(events);
    std::vector<std::string> out;
    for (const InputEvent& e : events) {
      static const char* const kNames[] = {"began", "moved",   "ended", "cancelled",
                                           "back",  "resized", "quit",  "exposed"};
      const char* name = kNames[static_cast<int>(e.type)];
      char line[64];
      if (e.type == InputEvent::Type::Back || e.type == InputEvent::Type::Quit) {
        std::snprintf(line, sizeof line, "%s", name);
      } else {
        std::snprintf(line, sizeof line, "%s %d (%g,%g)", name, e.id, e.x, e.y);
      }
      out.push_back(line);
    }
    return out;
  }

  std::unique_ptr<Renderer> renderer_;
};

using Lines = std::vector<std::string>;

TEST_F(DesktopInputTest, EachFingerIsATouchOfItsOwnBesideTheMouse) {
  finger(SDL_FINGERDOWN, 100, 0.25f, 0.5f);
  finger(SDL_FINGERDOWN, 200, 0.75f, 0.5f);
  mouseButton(SDL_MOUSEBUTTONDOWN, 640, 100);
  // SDL's mouse made from a finger is the finger again, not one more touch.
  mouseButton(SDL_MOUSEBUTTONUP, 320, 384, SDL_TOUCH_MOUSEID);
  finger(SDL_FINGERMOTION, 100, 0.5f, 0.25f);
  finger(SDL_FINGERUP, 100, 0.5f, 0.25f);
  // A finger coming later takes the lowest free id again.
  finger(SDL_FINGERDOWN, 300, 0.0f, 1.0f);
  finger(SDL_FINGERUP, 200, 0.75f, 0.5f);
  mouseButton(SDL_MOUSEBUTTONUP, 650, 110);
  key(SDLK_ESCAPE);
  key(SDLK_a);

  EXPECT_EQ((Lines{"began 1 (320,384)", "began 2 (960,384)", "began 0 (640,100)",
                   "moved 1 (640,192)", "ended 1 (640,192)", "began 1 (0,768)", "ended 2 (960,384)",
                   "ended 0 (650,110)", "back"}),
            poll());
}

TEST_F(DesktopInputTest, HoldingCancelsTouchesInProgressAndDropsInputUntilReleased) {
  finger(SDL_FINGERDOWN, 100, 0.25f, 0.5f);
  mouseButton(SDL_MOUSEBUTTONDOWN, 640, 100);
  EXPECT_EQ((Lines{"began 1 (320,384)", "began 0 (640,100)"}), poll());

  holdInput(true);
  EXPECT_TRUE(inputHeld());
  finger(SDL_FINGERMOTION, 100, 0.5f, 0.5f);
  finger(SDL_FINGERDOWN, 200, 0.75f, 0.5f);
  mouseButton(SDL_MOUSEBUTTONUP, 640, 100);
  key(SDLK_ESCAPE);
  key(SDLK_BACKSPACE);
  key(SDLK_SPACE);
  key(SDLK_a);
  quit();
  EXPECT_EQ((Lines{"cancelled 1 (320,384)", "cancelled 0 (640,100)", "quit"}), poll());
  // The keys kept from the game are the host's to take, once.
  EXPECT_EQ(3, takeHeldKeyPresses());
  EXPECT_EQ(0, takeHeldKeyPresses());

  holdInput(false);
  // The ends of touches begun under the hold, or cancelled by it, belong to no touch.
  finger(SDL_FINGERUP, 100, 0.5f, 0.5f);
  finger(SDL_FINGERUP, 200, 0.75f, 0.5f);
  mouseButton(SDL_MOUSEBUTTONUP, 640, 100);
  finger(SDL_FINGERDOWN, 300, 0.5f, 0.5f);
  key(SDLK_ESCAPE);
  EXPECT_EQ((Lines{"began 1 (640,384)", "back"}), poll());
  EXPECT_EQ(0, takeHeldKeyPresses());
}

TEST_F(DesktopInputTest, F9KeepsTheLastMinutesOfPlayAndIsNoInput) {
  testing_support::TempDir folder;
  const std::string header = recording::headerText(recording::Header{3, "dev", {}, {}});
  recording::PlayRing ring(1024);
  std::atomic<long> frames{120};
  std::atomic<double> dt{0};
  ring.markStart(0);
  ring.append("launch 1280 768\n", 16, 0);
  crash::arm(folder.path(), {&header, &ring, nullptr, &frames, &dt, 0});
  key(SDLK_F9);
  EXPECT_EQ(Lines{}, poll());
  holdInput(true);  // also while the host's window covers the game
  key(SDLK_F9);
  EXPECT_EQ(Lines{}, poll());
  crash::disarm();

  int saved = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    const std::optional<recording::Recording> read = recording::parseRecording(text.str(), error);
    ASSERT_TRUE(read.has_value()) << entry.path() << ": " << error;
    EXPECT_EQ(read->entries.back().kind, recording::EntryKind::Saved);
    EXPECT_EQ(read->entries.back().text, "F9");
    ++saved;
  }
  EXPECT_EQ(saved, 2);
}

}  // namespace
}  // namespace engine::platform
