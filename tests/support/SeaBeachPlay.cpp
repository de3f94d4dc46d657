/*
 * Plays the stage through touches alone: a thing is awaited frame by frame until it is at rest,
 * pressed, moved to its outline and released, one catalogue entry after another.
 */
#include "tests/support/SeaBeachPlay.h"

#include "Classes/seabeach/seabeach_data.h"
#include "engine/scene/Node.h"

namespace testing_support {
namespace {

constexpr int kMostFramesToWait = 600;
constexpr float kPlateY = 690;

// At rest means no running action, exactly at plate height, and a position strictly inside the
// stage's width.
bool restsOnItsPlate(const engine::Node* thing) {
  return thing && thing->numberOfRunningActions() == 0 && thing->getPositionY() == kPlateY &&
         thing->getPositionX() > 0 && thing->getPositionX() < 1280;
}

engine::Node* outlineOf(StageHarness& stage, int index) {
  return stage.find({seabeach::kThings[index].tag + seabeach::kOutlineTagOffset});
}

}  // namespace

engine::Node* waitForThingOnItsPlate(StageHarness& stage, int index) {
  const int tag = seabeach::kThings[index].tag;
  // Looks 601 times but steps 600 frames, so the state after the last frame counts too.
  for (int frame = 0; frame <= kMostFramesToWait; ++frame) {
    engine::Node* thing = stage.find({tag});
    if (restsOnItsPlate(thing)) return thing;
    if (frame < kMostFramesToWait) stage.frame();
  }
  return nullptr;
}

bool holdThingOverItsOutline(StageHarness& stage, int index) {
  engine::Node* thing = waitForThingOnItsPlate(stage, index);
  engine::Node* outline = outlineOf(stage, index);
  // Checked before the press, so a false answer leaves no finger down.
  if (!thing || !outline) return false;
  const engine::Vec2 from = thing->getPosition(), to = outline->getPosition();
  stage.press(from.x, from.y);
  stage.move(to.x, to.y);
  return true;
}

int sortThings(StageHarness& stage, int count) {
  for (int i = 0; i < count; ++i) {
    // 0 is the answer for success, so this relies on no thing having tag 0.
    if (!holdThingOverItsOutline(stage, i)) return seabeach::kThings[i].tag;
    const engine::Vec2 to = outlineOf(stage, i)->getPosition();
    stage.release(to.x, to.y);
  }
  return 0;
}

}  // namespace testing_support
