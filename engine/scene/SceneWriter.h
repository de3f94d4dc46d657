// Writes a node tree as JSON: per node its type, tag, z, position, scales, rotation, opacity,
// visibility, children, and what the node adds (a sprite's image, a label's text).
#pragma once

#include <string>

#include "engine/core/Types.h"

namespace Json {
class Value;
}

namespace engine {

class Node;

class SceneWriter {
 public:
  // {"scene": null} without a scene, else {"scene": {...}}.
  static std::string dump(const Node* scene);

  void set(const char* key, const std::string& value);
  void set(const char* key, double value);
  void set(const char* key, bool value);
  void set(const char* key, Color3B color);  // as "r,g,b"

 private:
  explicit SceneWriter(Json::Value& out) : out_(out) {}
  static void write(const Node* node, Json::Value& out);
  Json::Value& out_;
};

}  // namespace engine
