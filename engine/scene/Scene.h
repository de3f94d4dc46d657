// Scene: the root of one screen's node tree, placed at the stage's origin with the design size.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
 public:
  static Scene* create();
  bool init() override;
  const char* typeName() const override { return "Scene"; }
};

}  // namespace engine
