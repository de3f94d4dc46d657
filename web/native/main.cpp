// The page's entry points. main() starts the game on the page's canvas and hands its frames to
// the platform's frame loop; the natives below are what the page's host calls, as the Java host
// calls the library's JNI natives (same names, without the Java class around them). The link
// exports them; everything runs on the page's main thread.
//
// The page's tests also steer and watch the frames through a few more: a fixed step, frames run
// one by one at their command, the clock and random draws the tour's stage uses, where a node is,
// and how long each frame took.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>

#include "Classes/app/HostEvents.h"
#include "engine/core/Seams.h"
#include "engine/director/Director.h"
#include "engine/director/Recorder.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "jni/NativeSurface.h"

namespace {

constexpr int kDesignWidth = 1280;
constexpr int kDesignHeight = 768;

struct FrameTime {
  double milliseconds;
  // A frame that built the next screen (a scene change waits after it) or first drew it.
  bool firstOfScene;
};
constexpr size_t kFrameTimesKept = 20000;
std::deque<FrameTime> gFrameTimes;
const engine::Scene* gLastScene = nullptr;
bool gManualFrames = false;
bool gRunning = true;

bool timedFrame() {
  const auto start = std::chrono::steady_clock::now();
  gRunning = native_surface::render();
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
  const engine::Director& director = engine::Director::instance();
  const engine::Scene* scene = director.getRunningScene();
  gFrameTimes.push_back({took.count(), scene != gLastScene || director.hasPendingSceneChange()});
  gLastScene = scene;
  if (gFrameTimes.size() > kFrameTimesKept) gFrameTimes.pop_front();
  return gRunning;
}

// The node the tags lead to from `node`, one child by tag at each step (the stage harness's find);
// a "*" steps into whichever child the rest of the path leads on from. Null when none does.
const engine::Node* followTags(const engine::Node* node, const char* path) {
  if (!node || *path == '\0') return node;
  const bool any = *path == '*';
  char* end = const_cast<char*>(path) + (any ? 1 : 0);
  const long tag = any ? 0 : std::strtol(path, &end, 10);
  if (!any && end == path) return nullptr;
  const char* rest = *end == '/' ? end + 1 : end;
  for (const engine::Node* child : node->getChildren()) {
    if (!any && child->getTag() != tag) continue;
    if (const engine::Node* found = followTags(child, rest)) return found;
    if (!any) return nullptr;  // the first child with the tag, as getChildByTag finds it
  }
  return nullptr;
}

const engine::Node* findByTagPath(const char* tagPath) {
  const engine::Scene* scene = engine::Director::instance().getRunningScene();
  if (!scene || scene->getChildren().empty() || !tagPath) return nullptr;
  return followTags(scene->getChildren().front(), tagPath);
}

}  // namespace

extern "C" {

// ---- The host's three calls ----

void nativePlayMovieEnd() {
  engine::recording::hostEvent(engine::recording::EntryKind::VideoEnd);
  host_events::videoEnded();
}

void nativeCloseApp() {
  engine::recording::hostEvent(engine::recording::EntryKind::DialogClose);
  engine::Director::instance().end();
}

void nativeCancleCloseApp() {
  engine::recording::hostEvent(engine::recording::EntryKind::DialogCancel);
  engine::Director::instance().resume();
}

// ---- The surface's, as the Java host's engine class has them ----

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

void nativeSetFixedStep(double seconds) {
  native_surface::setFixedStep(seconds);
}

// The running scene's tree as JSON; valid until the next call.
const char* nativeDumpScene() {
  static std::string text;
  text = engine::Director::instance().dumpScene();
  return text.c_str();
}

// ---- For the page's tests ----

// The stage's wall clock (what the listen and sorting games seed their draws with) fixed at
// `seconds`, and every contest draw 0, as on the tour's stage.
void nativeUseTestSeams(double seconds) {
  const long clock = static_cast<long>(seconds);
  engine::seams::setWallClock([clock] { return clock; });
  engine::seams::setRandom32([] { return 0u; });
}

// While on, the browser's frames draw nothing new; nativeRunFrames(n) runs n frames at once.
void nativeManualFrames(int on) {
  gManualFrames = on != 0;
}

int nativeRunFrames(int frames) {
  for (int i = 0; i < frames && gRunning; ++i) timedFrame();
  return gRunning ? 1 : 0;
}

// "x y n": the design-space centre of the node that `tagPath` ("210/101/101": tags of children
// from the running scene's layer down, "*" for a child of any tag) leads to and how many actions
// run on it, or "" when there is none. Valid until the next call.
const char* nativeNodeCentre(const char* tagPath) {
  static std::string text;
  text.clear();
  if (const engine::Node* node = findByTagPath(tagPath)) {
    const engine::Size size = node->getContentSize();
    const engine::Vec2 centre =
        node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f %.2f %u", centre.x, centre.y,
                  node->numberOfRunningActions());
    text = buffer;
  }
  return text.c_str();
}

// Copies the oldest frame times into `out` as pairs (milliseconds, first frame of a scene: 0 or
// 1), forgets them and answers how many pairs.
int nativeTakeFrameTimes(double* out, int capacity) {
  int taken = 0;
  while (taken < capacity && !gFrameTimes.empty()) {
    out[taken * 2] = gFrameTimes.front().milliseconds;
    out[taken * 2 + 1] = gFrameTimes.front().firstOfScene ? 1 : 0;
    gFrameTimes.pop_front();
    ++taken;
  }
  return taken;
}

}  // extern "C"

int main() {
  native_surface::init(kDesignWidth, kDesignHeight);
  engine::platform::runFrameLoop([] { return gManualFrames ? gRunning : timedFrame(); });
  return 0;
}
