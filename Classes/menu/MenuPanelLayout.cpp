/*
 * Reads the sprite entries of a menu panel from a property list into plain structs, keeping the
 * order of the file.
 */
#include "Classes/menu/MenuPanelLayout.h"

#include "engine/data/Files.h"
#include "engine/data/Plist.h"

std::vector<PanelSpriteEntry> readMenuPanelLayout(const std::string& path) {
  std::vector<PanelSpriteEntry> entries;
  const auto root = engine::readPlistFile(engine::Files::instance().fullPath(path));
  // An unreadable file gives the same empty list as one without entries, so the caller cannot tell
  // them apart by the result.
  if (!root) return entries;  // the reader has logged the file
  for (const engine::Value& item : (*root)["publicSprite"].asArray()) {
    PanelSpriteEntry entry;
    entry.frameName = item["name"].asString();
    entry.x = static_cast<int>(item["x"].asInt());
    entry.y = static_cast<int>(item["y"].asInt());
    entry.flipX = item["flipx"].asBool();
    entry.flipY = item["flipy"].asBool();
    entry.hidden = item["hidden"].asBool();
    entry.tag = static_cast<int>(item["tag"].asInt());
    entry.z = static_cast<int>(item["z"].asInt());
    entries.push_back(std::move(entry));
  }
  return entries;
}
