// The play-through's moves and its figures. Frames are counted under the screen the last move
// led to, so the loading screen's frames and the frame that builds the next screen count for
// that screen.
#include "bench/PlayThrough.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "bench/PlayThroughScript.h"
#include "bench/Quantile.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace bench {
namespace {

constexpr int kFps = 60;
constexpr int kTapGap = 6;       // frames between a child's taps: ten a second
constexpr int kDragFrames = 20;  // a third of a second
// Counted in frames, not clock time: 30 * 60 = 1800 calls to frame(), however long each one takes.
constexpr int kLongestWait = 30 * kFps;

// A node's direct children are tried before anything deeper, then each child's subtree in order.
// The starting node itself is not tested, which lets find() search again below a match.
engine::Node* findUnder(engine::Node* node, int tag) {
  if (engine::Node* child = node->getChildByTag(tag)) return child;
  for (engine::Node* child : node->getChildren()) {
    if (engine::Node* inner = findUnder(child, tag)) return inner;
  }
  return nullptr;
}

// Depth first in child order: a label nested inside the first child comes before a label that is
// the second child.
const engine::Label* firstLabel(const engine::Node* node) {
  for (const engine::Node* child : node->getChildren()) {
    if (auto* label = dynamic_cast<const engine::Label*>(child)) return label;
    if (const engine::Label* inner = firstLabel(child)) return inner;
  }
  return nullptr;
}

}  // namespace

// ---- moves ----

void Script::advance(double seconds) {
  // Adding a half rounds to the nearest frame. tap() passes 6 / 60 s, and a product landing just
  // under 6 would otherwise be cut to 5.
  const int frames = static_cast<int>(seconds * kFps + 0.5);
  for (int i = 0; i < frames && alive_; ++i) alive_ = p_.frame();
}

// The condition is tested before each frame, so one that already holds costs no frames. The test
// after the loop covers the last frame stepped, including the one that ended the game.
bool Script::until(const char* what, const std::function<bool()>& done) {
  for (int i = 0; i < kLongestWait && alive_; ++i) {
    if (done()) return true;
    alive_ = p_.frame();
  }
  if (done()) return true;
  fail(what);
  return false;
}

// Up to 1800 / 30 = 60 taps, half a second apart. The condition is tested after every frame, so
// tapping stops as soon as it holds and no further tap falls on whatever came up.
bool Script::tapUntil(const char* what, Place at, const std::function<bool()>& done) {
  for (int i = 0; i < kLongestWait / (kFps / 2) && alive_ && !done(); ++i) {
    p_.press(at.x, at.y);
    p_.release(at.x, at.y);
    for (int k = 0; k < kFps / 2 && alive_ && !done(); ++k) alive_ = p_.frame();
  }
  if (done()) return true;
  fail(what);
  return false;
}

void Script::tap(Place at) {
  p_.press(at.x, at.y);
  p_.release(at.x, at.y);
  advance(static_cast<double>(kTapGap) / kFps);
}

bool Script::tapNode(int tag) {
  engine::Node* node = find(tag);
  if (!node) {
    fail(("no node tagged " + std::to_string(tag)).c_str());
    return false;
  }
  // The box is in the parent's coordinates, so the parent converts its middle to world space. A
  // box at (100, 50) sized 40 x 20 gives (120, 60) before conversion.
  const engine::Rect box = node->boundingBox();
  const engine::Vec2 middle = box.origin + engine::Vec2(box.size.width / 2, box.size.height / 2);
  const engine::Node* parent = node->getParent();
  const engine::Vec2 centre = parent ? parent->convertToWorldSpace(middle) : middle;
  tap({centre.x, centre.y});
  return true;
}

void Script::drag(Place from, Place to) {
  p_.press(from.x, from.y);
  // Starting at 1 makes the last move land on the target before the release. From x 100 to 300 the
  // steps are 110, 120, up to 300, with a frame after each.
  for (int i = 1; i <= kDragFrames && alive_; ++i) {
    const float t = static_cast<float>(i) / kDragFrames;
    p_.move(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
    alive_ = p_.frame();
  }
  p_.release(to.x, to.y);
}

// Only records the failure: playThrough() still calls the parts that follow, and its answer is
// false at the end.
void Script::fail(const char* what) {
  std::fprintf(stderr, "play-through: %s\n", what);
  ok_ = false;
}

// Looked up afresh on every call, because the running scene changes between moves. Null when there
// is no scene or it has no children.
engine::Node* Script::layer() {
  engine::Scene* scene = engine::Director::instance().getRunningScene();
  return scene && !scene->getChildren().empty() ? scene->getChildren().front() : nullptr;
}

bool Script::showing(const char* typeName) {
  const engine::Node* l = layer();
  return l && std::string(l->typeName()) == typeName;
}

// When nodes with the same tag are nested, the innermost on the path wins: each match is searched
// again for the tag until nothing is found below it.
engine::Node* Script::find(int tag) {
  engine::Node* l = layer();
  engine::Node* found = l ? findUnder(l, tag) : nullptr;
  while (found) {
    engine::Node* inner = findUnder(found, tag);
    if (!inner) break;
    found = inner;
  }
  return found;
}

bool Script::firstLabelReads(const char* text) {
  const engine::Node* l = layer();
  const engine::Label* label = l ? firstLabel(l) : nullptr;
  return label && label->getString() == text;
}

// ---- the whole play-through ----

bool playThrough(Player& player) {
  Script s(player);
  for (size_t i = 0; i < kPlayPartCount; ++i) kPlayParts[i].play(s);
  return s.ok();
}

// parseFiguresLine() splits on the bars and wants exactly seven fields, so a screen name must not
// contain one. The guards print 0 for a screen with no frames or no elapsed time.
std::string figuresLine(const ScreenFigures& s) {
  char line[256];
  std::snprintf(line, sizeof(line), "playthrough|%s|%zu|%.3f|%.3f|%.3f|%.4f", s.name.c_str(),
                s.frameMs.size(), quantile(s.frameMs, 0.5), quantile(s.frameMs, 0.99),
                s.frameMs.empty() ? 0.0 : *std::max_element(s.frameMs.begin(), s.frameMs.end()),
                s.wallSeconds > 0 ? s.cpuSeconds / s.wallSeconds : 0.0);
  return line;
}

bool parseFiguresLine(const std::string& line, std::string& name, size_t& frames, double& p50,
                      double& p99, double& slowest, double& cpuPerSecond) {
  std::vector<std::string> fields;
  std::stringstream all(line);
  std::string field;
  while (std::getline(all, field, '|')) fields.push_back(field);
  // Other lines of the probe's output are turned away here, before any of the caller's variables
  // is written.
  if (fields.size() != 7 || fields[0] != "playthrough") return false;
  name = fields[1];
  frames = std::stoul(fields[2]);
  p50 = std::stod(fields[3]);
  p99 = std::stod(fields[4]);
  slowest = std::stod(fields[5]);
  cpuPerSecond = std::stod(fields[6]);
  return true;
}

}  // namespace bench
