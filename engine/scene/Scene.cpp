/*
 * Builds the root node of a screen, sized from the stage design size at init.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/StageSize.h"

namespace engine {

Scene* Scene::create() {
  return createAutoreleased<Scene>();
}

bool Scene::init() {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setContentSize(stageDesignSize());
  return true;
}

}  // namespace engine
