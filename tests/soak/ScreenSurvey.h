// What a finger can aim at on the running screen: buttons draw the most taps, pictures some,
// and space with nothing in it the rest.
#pragma once

#include <functional>
#include <vector>

#include "tests/soak/EventSource.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace soak {

// Every node of the tree under `root`, parents before children, in child order.
void forEachNode(engine::Node* root, const std::function<void(engine::Node*)>& visit);

// Menu items, sprites, labels and small colour layers of the scene, with their boxes on the
// stage and their pull on a child's finger.
std::vector<Target> surveyTargets(engine::Scene* scene);

}  // namespace soak
