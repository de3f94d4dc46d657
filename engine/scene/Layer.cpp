/*
 * Keeps a layer's touch and back-key registrations in step with two flags and with whether the
 * node is running. The setters change the dispatchers at once only while the layer runs; otherwise
 * the flag waits for onEnter. onExit removes the handlers but leaves the flags set, so a layer
 * that comes back registers again.
 */
#include "engine/scene/Layer.h"

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/StageSize.h"

namespace engine {

Layer* Layer::create() {
  return createAutoreleased<Layer>();
}

bool Layer::init() {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setContentSize(stageDesignSize());
  return true;
}

Layer::~Layer() {
  TouchDispatcher::instance().removeDelegate(this);
  KeypadDispatcher::instance().remove(this);
}

void Layer::registerWithTouchDispatcher() {
  TouchDispatcher::instance().addTargetedDelegate(this, 0, false);
}

void Layer::setTouchEnabled(bool enabled) {
  if (touchEnabled_ == enabled) return;
  touchEnabled_ = enabled;
  if (!isRunning()) return;
  if (enabled) {
    registerWithTouchDispatcher();
  } else {
    TouchDispatcher::instance().removeDelegate(this);
  }
}

void Layer::setKeypadEnabled(bool enabled) {
  if (keypadEnabled_ == enabled) return;
  keypadEnabled_ = enabled;
  if (!isRunning()) return;
  if (enabled) {
    KeypadDispatcher::instance().add(this);
  } else {
    KeypadDispatcher::instance().remove(this);
  }
}

void Layer::onEnter() {
  // Registered before the children enter, so this handler is added ahead of those the children add
  // in onEnter.
  if (touchEnabled_) registerWithTouchDispatcher();
  Node::onEnter();
  if (keypadEnabled_) KeypadDispatcher::instance().add(this);
}

void Layer::onExit() {
  if (touchEnabled_) TouchDispatcher::instance().removeDelegate(this);
  if (keypadEnabled_) KeypadDispatcher::instance().remove(this);
  Node::onExit();
}

}  // namespace engine
