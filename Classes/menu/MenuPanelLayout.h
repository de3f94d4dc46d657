// The layout file of the main menu's bottom panel: one entry per panel sprite, in file order.
#pragma once

#include <string>
#include <vector>

struct PanelSpriteEntry {
  std::string frameName;  // in the menu's sprite sheet
  int x = 0;
  int y = 0;
  bool flipX = false;
  bool flipY = false;
  bool hidden = false;
  int tag = 0;  // 0: added without a tag
  int z = 0;
};

// Entries of the resource-relative property list's "publicSprite" array. A missing or unreadable
// file logs one line and answers no entries, so the menu is built without its panel sprites.
std::vector<PanelSpriteEntry> readMenuPanelLayout(const std::string& path);
