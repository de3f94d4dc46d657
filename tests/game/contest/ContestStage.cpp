/*
 * Reads what a running contest shows, hears and logs, and steps it through time for the tests.
 * Look-ups walk the current layer's children again on each call, so a pointer from an earlier call
 * may be stale once frames have run. The timed helpers count whole frames and turn the count into
 * seconds, which keeps checks exact to the frame. The sound queries share the stage's audio
 * record, which open() and clearAudio() empty.
 */
#include "tests/game/contest/ContestStage.h"

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace contest_test {

void ContestTest::open(engine::Scene* (*build)()) {
  stage.run(build());
  clearAudio();
}

std::string ContestTest::pictureOf(const engine::Node* node) {
  const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
  return sprite ? sprite->imageName() : std::string();
}

std::vector<engine::Sprite*> ContestTest::spritesShowing(const std::string& picture) const {
  std::vector<engine::Sprite*> found;
  if (!layer()) return found;
  for (engine::Node* child : layer()->getChildren()) {
    auto* sprite = dynamic_cast<engine::Sprite*>(child);
    if (sprite && sprite->imageName() == picture) found.push_back(sprite);
  }
  return found;
}

// Goes two levels deep because a countdown label may hang on its board instead of on the layer. A
// child's own children are searched before the next child.
engine::Label* ContestTest::findLabel() const {
  if (!layer()) return nullptr;
  for (engine::Node* child : layer()->getChildren()) {
    if (auto* label = dynamic_cast<engine::Label*>(child)) return label;
    for (engine::Node* grandchild : child->getChildren()) {
      if (auto* label = dynamic_cast<engine::Label*>(grandchild)) return label;
    }
  }
  return nullptr;
}

bool ContestTest::layerHearsTouches() const {
  auto* screen = dynamic_cast<engine::Layer*>(layer());
  return screen && engine::TouchDispatcher::instance().isRegistered(screen);
}

bool ContestTest::menuOn(int tag) const {
  auto* menu = dynamic_cast<engine::Layer*>(node(tag));
  return menu && engine::TouchDispatcher::instance().isRegistered(menu);
}

size_t ContestTest::logLinesWith(const std::string& fragment) const {
  size_t count = 0;
  for (const std::string& line : const_cast<testing_support::StageHarness&>(stage).logs().lines()) {
    count += line.find(fragment) != std::string::npos ? 1 : 0;
  }
  return count;
}

std::vector<std::string> ContestTest::effects() const {
  std::vector<std::string> out;
  for (const engine::AudioCall& call : stage.audio().calls()) {
    if (call.op == "playEffect") out.push_back(call.path);
  }
  return out;
}

int ContestTest::timesPlayed(const std::string& path) const {
  int count = 0;
  for (const std::string& played : effects()) count += played == path ? 1 : 0;
  return count;
}

std::vector<TimedSound> ContestTest::record(double seconds) {
  std::vector<TimedSound> sounds;
  // Starting at the current size leaves out sounds from before the recording. An index also stays
  // valid when the call list grows, but the list must not be cleared meanwhile.
  size_t seen = stage.audio().calls().size();
  const long frames = std::lround(seconds / kFrame);
  for (long i = 1; i <= frames; ++i) {
    stage.frame();
    const auto& calls = stage.audio().calls();
    for (; seen < calls.size(); ++seen) {
      // A sound made by the first frame is noted at one kFrame, not at 0.
      if (calls[seen].op == "playEffect") sounds.push_back({i * kFrame, calls[seen].path});
    }
  }
  return sounds;
}

double ContestTest::firstAt(const std::vector<TimedSound>& sounds, const std::string& path) {
  for (const TimedSound& sound : sounds) {
    if (sound.path == path) return sound.at;
  }
  return -1;
}

double ContestTest::advanceUntil(const std::function<bool()>& done, double limit) {
  const long frames = std::lround(limit / kFrame);
  // The condition is also checked at the limit itself. An immediate success answers 0, so callers
  // test for >= 0 unless they need time to have passed.
  for (long i = 0; i <= frames; ++i) {
    if (done()) return i * kFrame;
    stage.frame();
  }
  return -1;
}

double ContestTest::advanceUntilCountdownShows(const std::string& text, double limit) {
  return advanceUntil(
      [this, &text] {
        engine::Label* label = findLabel();
        return label && label->getString() == text;
      },
      limit);
}

void ContestTest::scriptZeros(int count) {
  for (int i = 0; i < count; ++i) stage.scriptRandom({0});
}

}  // namespace contest_test
