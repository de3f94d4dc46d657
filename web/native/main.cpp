// The page's entry points. main() starts the game on the page's canvas and hands its frames to
// the platform's frame loop; the natives below are what the page's host calls, as the Java host
// calls the library's JNI natives (same names, without the Java class around them). The link
// exports them; everything runs on the page's main thread.
#include <string>

#include "Classes/app/HostEvents.h"
#include "engine/director/Director.h"
#include "engine/platform/Platform.h"
#include "jni/NativeSurface.h"

namespace {

constexpr int kDesignWidth = 1280;
constexpr int kDesignHeight = 768;

}  // namespace

extern "C" {

// The host's three calls.
void nativePlayMovieEnd() {
  host_events::videoEnded();
}

void nativeCloseApp() {
  engine::Director::instance().end();
}

void nativeCancleCloseApp() {
  engine::Director::instance().resume();
}

// The surface's, as the Java host's engine class has them.
void nativeHoldInput(int held) {
  native_surface::holdInput(held != 0);
}

int nativeTakeHeldKeyPresses() {
  return native_surface::takeHeldKeyPresses();
}

void nativeOnPause() {
  native_surface::pause();
}

void nativeOnResume() {
  native_surface::resume();
}

// The running scene's tree as JSON; valid until the next call.
const char* nativeDumpScene() {
  static std::string text;
  text = engine::Director::instance().dumpScene();
  return text.c_str();
}

}  // extern "C"

int main() {
  native_surface::init(kDesignWidth, kDesignHeight);
  engine::platform::runFrameLoop([] { return native_surface::render(); });
  return 0;
}
