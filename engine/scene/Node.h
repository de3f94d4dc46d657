// Node: the element of the scene tree. Owns its children (retained), has a transform, opacity,
// visibility, a z-order and an integer tag, and runs actions and timers while it is on the stage.
#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Types.h"

namespace engine {

class Action;
class Renderer;
class Touch;
class SceneWriter;

class Node : public Ref {
 public:
  static constexpr int kNoTag = -1;

  static Node* create();
  Node();
  virtual bool init() { return true; }
  ~Node() override;

  // The C++ class name, as shown in scene dumps ("Node", "Sprite", "VXMainScene", ...).
  virtual const char* typeName() const { return "Node"; }

  // ---- Tree ----
  // Retains the child. Equal z-orders keep the order of addition.
  virtual void addChild(Node* child, int zOrder = 0, int tag = kNoTag);
  // First child in order of addition with this tag, or null.
  Node* getChildByTag(int tag) const;
  // Removes the first child with this tag; an absent tag does nothing.
  void removeChildByTag(int tag, bool cleanup = true);
  // Cleanup stops the child's (and its subtree's) actions and timers.
  virtual void removeChild(Node* child, bool cleanup = true);
  void removeFromParent(bool cleanup = true);
  void removeAllChildren(bool cleanup = true);
  void reorderChild(Node* child, int zOrder);
  // Children in order of addition (not sorted by z).
  const std::vector<Node*>& getChildren() const { return children_; }
  size_t getChildrenCount() const { return children_.size(); }
  Node* getParent() const { return parent_; }

  // ---- Properties ----
  virtual void setPosition(Vec2 position) {
    position_ = position;
    transformDirty_ = true;
  }
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  Vec2 getPosition() const { return position_; }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }
  void setAnchorPoint(Vec2 anchor) {
    anchor_ = anchor;
    transformDirty_ = true;
  }
  Vec2 getAnchorPoint() const { return anchor_; }
  // Layers and scenes place their bottom-left corner at the position whatever the anchor.
  void setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
    transformDirty_ = true;
  }
  bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
  virtual void setContentSize(Size size) {
    contentSize_ = size;
    transformDirty_ = true;
  }
  Size getContentSize() const { return contentSize_; }
  void setScale(float scale) {
    scaleX_ = scaleY_ = scale;
    transformDirty_ = true;
  }
  float getScale() const { return scaleX_; }  // meaningful when both axes agree
  void setScaleX(float scale) {
    scaleX_ = scale;
    transformDirty_ = true;
  }
  void setScaleY(float scale) {
    scaleY_ = scale;
    transformDirty_ = true;
  }
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  // Degrees, clockwise.
  void setRotation(float degrees) {
    rotation_ = degrees;
    transformDirty_ = true;
  }
  float getRotation() const { return rotation_; }
  virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
  uint8_t getOpacity() const { return opacity_; }
  // When on, children draw with their opacity multiplied by this node's.
  void setCascadeOpacityEnabled(bool enabled) { cascadeOpacity_ = enabled; }
  virtual void setColor(Color3B color) { color_ = color; }
  Color3B getColor() const { return color_; }
  virtual void setVisible(bool visible) { visible_ = visible; }
  bool isVisible() const { return visible_; }
  void setTag(int tag) { tag_ = tag; }
  int getTag() const { return tag_; }
  int getZOrder() const { return zOrder_; }

  // ---- Geometry ----
  Affine nodeToParentTransform() const;
  Affine nodeToWorldTransform() const;
  Vec2 convertToNodeSpace(Vec2 worldPoint) const;
  Vec2 convertToWorldSpace(Vec2 nodePoint) const;
  Vec2 convertTouchToNodeSpace(const Touch* touch) const;
  // The content rectangle in the parent's space. Independent of visibility.
  Rect boundingBox() const;

  // ---- Actions (run only while the node is on the stage) ----
  Action* runAction(Action* action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  Action* getActionByTag(int tag) const;
  unsigned numberOfRunningActions() const;

  // ---- Timers (tick only while the node is on the stage) ----
  // Calls `tick(dt)` every `interval` seconds (0: every frame); the first tick comes one interval
  // after scheduling. Scheduling an existing key changes its interval.
  void schedule(const std::string& key, std::function<void(float)> tick, float interval = 0);
  void unschedule(const std::string& key);
  bool isScheduled(const std::string& key) const;
  void unscheduleAllTimers();

  // ---- Life on the stage ----
  virtual void onEnter();
  virtual void onEnterTransitionDidFinish();
  virtual void onExit();
  // Stops actions and timers of this node and its subtree.
  virtual void cleanup();
  bool isRunning() const { return running_; }

  // ---- Drawing ----
  void visit(Renderer& renderer, const Affine& parentToWorld, uint8_t parentOpacity);
  virtual void draw(Renderer& renderer, const Affine& nodeToWorld, uint8_t opacity) {}

  // ---- Scene dump ----
  // Adds this node's own fields (beyond the common ones) to a dump.
  virtual void describe(SceneWriter& writer) const {}

  // Engine internals: the action manager's bookkeeping of this node's actions.
  std::vector<Action*>& runningActionsInternal() { return actions_; }

 private:
  void sortChildrenIfNeeded();
  void detachChild(size_t index, bool cleanup);

  // What drawing reads of every node each frame comes first, so a node costs few cache lines.
  bool visible_ = true;
  bool cascadeOpacity_ = false;
  uint8_t opacity_ = 255;
  Color3B color_;
  mutable bool transformDirty_ = true;
  // Every setter of the transform's fields (position to rotation, below) sets transformDirty_:
  // most nodes hold still from one frame to the next.
  mutable Affine parentTransform_;
  Size contentSize_;
  std::vector<Node*> children_;   // order of addition
  std::vector<Node*> drawOrder_;  // sorted by z, stable
  int zOrder_ = 0;
  bool drawOrderDirty_ = false;
  bool ignoreAnchor_ = false;
  bool running_ = false;
  Vec2 position_;
  Vec2 anchor_;
  float scaleX_ = 1, scaleY_ = 1;
  float rotation_ = 0;
  int tag_ = kNoTag;
  Node* parent_ = nullptr;
  std::vector<Action*> actions_;  // running actions (non-owning; the manager owns them)
};

}  // namespace engine
