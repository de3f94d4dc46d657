/*
 * Finds what can be touched on a scene and how strongly each thing draws a finger. The tree is
 * walked node by node, the type of a node picks its pull, and its box is clipped to the stage.
 * Nodes without a usable box and large backdrops drop out, so their area counts as empty space.
 */
#include "tests/soak/ScreenSurvey.h"

#include <algorithm>

#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace soak {
namespace {

const engine::Rect kStage(0, 0, 1280, 768);

// Pull on the finger by kind; a hidden node keeps a little, since hidden parts of the game
// still take touches.
// kind              shown  hidden
constexpr double kButton[] = {6, 0.5};
constexpr double kPicture[] = {2, 0.5};
constexpr double kHitArea[] = {1, 1};
// Pictures covering more of the stage than this are backdrops: they count as empty space.
constexpr double kBackdropShare = 0.6;

// One hidden ancestor is enough to hide a node, so the whole chain up to the root is checked.
bool shownWithParents(const engine::Node* node) {
  for (; node; node = node->getParent()) {
    if (!node->isVisible()) return false;
  }
  return true;
}

// Clips the box, so a point picked inside it lies on the stage. A box that only touches the edge
// has no area and gives nothing.
std::optional<engine::Rect> boxOnStage(engine::Node* node) {
  const engine::Size size = node->getContentSize();
  if (size.width <= 0 || size.height <= 0) return std::nullopt;
  const engine::Rect box =
      node->nodeToWorldTransform().applyToRect(engine::Rect(0, 0, size.width, size.height));
  const float minX = std::max(box.minX(), kStage.minX());
  const float minY = std::max(box.minY(), kStage.minY());
  const float maxX = std::min(box.maxX(), kStage.maxX());
  const float maxY = std::min(box.maxY(), kStage.maxY());
  if (!(maxX > minX && maxY > minY)) return std::nullopt;  // off the stage (or not a number)
  return engine::Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace

// Children are pushed in reverse because the stack hands back the last one first. They are read
// after `visit`, so children it adds are walked too.
void forEachNode(engine::Node* root, const std::function<void(engine::Node*)>& visit) {
  if (!root) return;
  std::vector<engine::Node*> pending{root};
  while (!pending.empty()) {
    engine::Node* node = pending.back();
    pending.pop_back();
    visit(node);
    const auto& children = node->getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) pending.push_back(*it);
  }
}

std::vector<Target> surveyTargets(engine::Scene* scene) {
  std::vector<Target> targets;
  forEachNode(scene, [&targets](engine::Node* node) {
    const double* pull = nullptr;
    if (dynamic_cast<engine::MenuItem*>(node)) {
      pull = kButton;
    } else if (dynamic_cast<engine::Sprite*>(node) || dynamic_cast<engine::Label*>(node)) {
      pull = kPicture;
    } else if (dynamic_cast<engine::ColorLayer*>(node)) {
      pull = kHitArea;
    }
    if (!pull) return;
    const std::optional<engine::Rect> box = boxOnStage(node);
    if (!box) return;
    // Measured on the clipped box: 1280 by 480 is 0.625 of the stage and dropped, 1000 by 500 is
    // about 0.51 and kept.
    const double share =
        box->size.width * box->size.height / (kStage.size.width * kStage.size.height);
    if (share > kBackdropShare) return;
    targets.push_back(Target{*box, pull[shownWithParents(node) ? 0 : 1]});
  });
  return targets;
}

}  // namespace soak
