/*
 * Actions that do their whole work in update, which the inherited step calls after marking the
 * action done. What they need is stored at init and kept, so a restarted action acts again in the
 * same way.
 */
#include "engine/action/InstantActions.h"

#include <utility>

#include "engine/scene/Node.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> callback) {
  return createAutoreleased<CallFunc>(std::move(callback));
}

bool CallFunc::init(std::function<void()> callback) {
  callback_ = std::move(callback);
  return true;
}

void CallFunc::update(float) {
  // An empty function is skipped, since calling it would be an error; the action still counts as
  // done.
  if (callback_) callback_();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> callback) {
  return createAutoreleased<CallFuncN>(std::move(callback));
}

bool CallFuncN::init(std::function<void(Node*)> callback) {
  callback_ = std::move(callback);
  return true;
}

void CallFuncN::update(float) {
  if (callback_) callback_(target_);
}

Show* Show::create() {
  return createAutoreleased<Show>();
}

void Show::update(float) {
  // The target is used unchecked here, in Hide and in Place, so startWithTarget must have bound a
  // node first.
  target_->setVisible(true);
}

Hide* Hide::create() {
  return createAutoreleased<Hide>();
}

void Hide::update(float) {
  target_->setVisible(false);
}

Place* Place::create(Vec2 position) {
  return createAutoreleased<Place>(position);
}

bool Place::init(Vec2 position) {
  position_ = position;
  return true;
}

void Place::update(float) {
  target_->setPosition(position_);
}

}  // namespace engine
