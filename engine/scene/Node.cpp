/*
 * Implements the scene tree: ownership of children, transforms, life on the stage and drawing.
 * children_ keeps the order of addition and holds a reference to each child, while drawOrder_ is a
 * copy sorted by z that visit refreshes when drawOrderDirty_ is set. Entering and leaving pass
 * down the tree over snapshots, because the hooks may add or remove children. Actions and timers
 * are handled by the action runner and the scheduler, with this node as the target.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Touch.h"
#include "engine/scene/ActionRunner.h"
#include "engine/scene/Scheduler.h"

namespace engine {

Node::Node() = default;

Node* Node::create() {
  return createAutoreleased<Node>();
}

Node::~Node() {
  // A child that others still hold outlives this node, so its parent_ is cleared lest it dangle.
  for (Node* child : children_) {
    child->parent_ = nullptr;
    child->release();
  }
}

// ---- Tree ----

void Node::addChild(Node* child, int zOrder, int tag) {
  // A child that already has a parent is ignored, not moved: it must be removed from the old
  // parent first.
  if (!child || child == this || child->parent_) return;
  child->retain();
  child->parent_ = this;
  child->zOrder_ = zOrder;
  if (tag != kNoTag) child->tag_ = tag;
  children_.push_back(child);
  drawOrderDirty_ = true;
  // A child added while this node runs has missed the onEnter pass, so it gets both hooks at once.
  if (running_) {
    child->onEnter();
    child->onEnterTransitionDidFinish();
  }
}

Node* Node::getChildByTag(int tag) const {
  for (Node* child : children_) {
    if (child->tag_ == tag) return child;
  }
  return nullptr;
}

void Node::removeChildByTag(int tag, bool cleanup) {
  if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return;
  detachChild(static_cast<size_t>(it - children_.begin()), cleanup);
}

void Node::detachChild(size_t index, bool cleanup) {
  Node* child = children_[index];
  // Keep the child alive through onExit/cleanup, which may run arbitrary game code.
  RefPtr<Node> keep(child);
  if (running_ && child->running_) child->onExit();
  if (cleanup) child->cleanup();
  // The child's hooks may have changed children_, so the index can be stale and the child is
  // looked for again.
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it != children_.end()) children_.erase(it);
  drawOrderDirty_ = true;
  child->parent_ = nullptr;
  child->release();
}

void Node::removeFromParent(bool cleanup) {
  if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
  while (!children_.empty()) detachChild(children_.size() - 1, cleanup);
}

void Node::reorderChild(Node* child, int zOrder) {
  if (!child || child->parent_ != this) return;
  child->zOrder_ = zOrder;
  drawOrderDirty_ = true;
}

void Node::sortChildrenIfNeeded() {
  if (!drawOrderDirty_) return;
  drawOrder_ = children_;
  // With A, B and C added at z 1, 0 and 1, the order becomes B, A, C.
  std::stable_sort(drawOrder_.begin(), drawOrder_.end(),
                   [](const Node* a, const Node* b) { return a->zOrder_ < b->zOrder_; });
  drawOrderDirty_ = false;
}

// ---- Geometry ----

Affine Node::nodeToParentTransform() const {
  if (!transformDirty_) return parentTransform_;
  // A positive angle in this matrix turns counter-clockwise, hence the minus: a rotation of 90 at
  // scale 1 sends (1, 0) to (0, -1).
  const float radians = -rotation_ * static_cast<float>(M_PI) / 180.0f;  // clockwise
  const float cosR = std::cos(radians), sinR = std::sin(radians);
  Vec2 anchorPoints(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
  // p_parent = position + R * S * (p - anchor)   (anchor ignored: position is the corner)
  Affine t;
  t.a = cosR * scaleX_;
  t.b = sinR * scaleX_;
  t.c = -sinR * scaleY_;
  t.d = cosR * scaleY_;
  Vec2 offset = ignoreAnchor_ ? Vec2() : anchorPoints;
  // Makes the anchor point land on position_: an unrotated, unscaled 100 by 40 node with anchor
  // (0.5, 0.5) at (200, 100) gets tx 150 and ty 80.
  t.tx = position_.x - (t.a * offset.x + t.c * offset.y);
  t.ty = position_.y - (t.b * offset.x + t.d * offset.y);
  parentTransform_ = t;
  transformDirty_ = false;
  return t;
}

Affine Node::nodeToWorldTransform() const {
  Affine t = nodeToParentTransform();
  // Goes from the inside out: each ancestor's matrix is put on the left, so it acts after those
  // gathered so far.
  for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform().concat(t);
  return t;
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
  return nodeToWorldTransform().inverse().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
  return nodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
  return convertToNodeSpace(touch->getLocation());
}

Rect Node::boundingBox() const {
  return nodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// ---- Actions ----

Action* Node::runAction(Action* action) {
  actionRunner().addAction(action, this);
  return action;
}

void Node::stopAllActions() {
  actionRunner().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
  actionRunner().removeActionFromTarget(action, this);
}

void Node::stopActionByTag(int tag) {
  if (Action* action = getActionByTag(tag)) stopAction(action);
}

Action* Node::getActionByTag(int tag) const {
  return actionRunner().actionByTag(this, tag);
}

unsigned Node::numberOfRunningActions() const {
  return static_cast<unsigned>(actions_.size());
}

// ---- Timers ----

void Node::schedule(const std::string& key, std::function<void(float)> tick, float interval) {
  Scheduler::instance().schedule(this, key, std::move(tick), interval);
}

void Node::unschedule(const std::string& key) {
  Scheduler::instance().unschedule(this, key);
}

bool Node::isScheduled(const std::string& key) const {
  return Scheduler::instance().isScheduled(this, key);
}

void Node::unscheduleAllTimers() {
  Scheduler::instance().unscheduleAll(this);
}

// ---- Life on the stage ----

void Node::onEnter() {
  // Set before the children enter, so a child added to this node during the pass, which the
  // snapshot lacks, enters through addChild.
  running_ = true;
  std::vector<RefPtr<Node>> snapshot(children_.begin(), children_.end());
  for (auto& child : snapshot) {
    // Skips a child that a sibling's hook has removed, and one that has already entered by being
    // removed and added again.
    if (child->parent_ == this && !child->running_) child->onEnter();
  }
}

void Node::onEnterTransitionDidFinish() {
  std::vector<RefPtr<Node>> snapshot(children_.begin(), children_.end());
  for (auto& child : snapshot) {
    if (child->parent_ == this) child->onEnterTransitionDidFinish();
  }
}

void Node::onExit() {
  // Cleared first, so a child added during the pass does not enter a node that is leaving.
  running_ = false;
  std::vector<RefPtr<Node>> snapshot(children_.begin(), children_.end());
  for (auto& child : snapshot) {
    if (child->parent_ == this && child->running_) child->onExit();
  }
}

void Node::cleanup() {
  stopAllActions();
  unscheduleAllTimers();
  std::vector<RefPtr<Node>> snapshot(children_.begin(), children_.end());
  for (auto& child : snapshot) child->cleanup();
}

// ---- Drawing ----

void Node::visit(Renderer& renderer, const Affine& parentToWorld, uint8_t parentOpacity) {
  if (!visible_) return;
  Affine toWorld = parentToWorld.concat(nodeToParentTransform());
  // The product is divided as integers: 128 under a parent at 128 gives 64.
  uint8_t opacity =
      parentOpacity == 255 ? opacity_ : static_cast<uint8_t>(opacity_ * parentOpacity / 255);
  if (children_.empty()) {  // most nodes: nothing to sort or walk
    draw(renderer, toWorld, opacity);
    return;
  }
  // Without cascading, children get the opacity this node was handed rather than its own, so a
  // faded node can have opaque children while an ancestor's fade still reaches them.
  uint8_t childOpacity = cascadeOpacity_ ? opacity : parentOpacity;
  sortChildrenIfNeeded();
  // Draw order snapshot: drawing runs no game code, but keep children alive regardless.
  size_t i = 0;
  // Negative z draws behind the node itself, the rest in front: children at -1, 0 and 2 draw as
  // -1, this node, 0, 2.
  for (; i < drawOrder_.size() && drawOrder_[i]->zOrder_ < 0; ++i) {
    drawOrder_[i]->visit(renderer, toWorld, childOpacity);
  }
  draw(renderer, toWorld, opacity);
  const size_t count = drawOrder_.size();
  for (; i < count; ++i) {
    // Children live apart in memory; asking for the next ones early hides the wait for them.
    if (i + 4 < count) {
      // A prefetch is only a hint and does not change the result. Four steps of 64 bytes cover the
      // first 256 bytes of the node four places ahead.
      const char* ahead = reinterpret_cast<const char*>(drawOrder_[i + 4]);
      for (int line = 0; line < 4; ++line) __builtin_prefetch(ahead + 64 * line);
    }
    drawOrder_[i]->visit(renderer, toWorld, childOpacity);
  }
}

}  // namespace engine
