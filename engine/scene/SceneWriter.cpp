/*
 * Turns a node tree into one JSON string. The walk goes depth first from the root, and each node
 * passes through the shared fields, then its own additions, then its children, all written into
 * the same JSON object.
 */
#include "engine/scene/SceneWriter.h"

#include <json/json.h>

#include "engine/scene/Node.h"

namespace engine {

void SceneWriter::set(const char* key, const std::string& value) {
  out_[key] = value;
}
void SceneWriter::set(const char* key, double value) {
  out_[key] = value;
}
void SceneWriter::set(const char* key, bool value) {
  out_[key] = value;
}

void SceneWriter::set(const char* key, Color3B c) {
  out_[key] = std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

void SceneWriter::write(const Node* node, Json::Value& out) {
  out["type"] = node->typeName();
  out["tag"] = node->getTag();
  out["z"] = node->getZOrder();
  out["x"] = node->getPositionX();
  out["y"] = node->getPositionY();
  out["scaleX"] = node->getScaleX();
  out["scaleY"] = node->getScaleY();
  out["rotation"] = node->getRotation();
  out["opacity"] = node->getOpacity();
  out["visible"] = node->isVisible();
  // Runs after the shared fields, so a node that sets one of those keys in describe replaces the
  // value above.
  SceneWriter writer(out);
  node->describe(writer);
  Json::Value children(Json::arrayValue);
  for (const Node* child : node->getChildren()) {
    Json::Value c;
    write(child, c);
    children.append(c);
  }
  // Set last and typed as an array, so a leaf gives [] rather than null.
  out["children"] = children;
}

std::string SceneWriter::dump(const Node* scene) {
  Json::Value root;
  if (scene) {
    write(scene, root["scene"]);
  } else {
    root["scene"] = Json::Value::null;
  }
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  builder["emitUTF8"] = true;
  return Json::writeString(builder, root);
}

}  // namespace engine
