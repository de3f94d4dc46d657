// Named sprite frames loaded from sprite sheets (format: engine/FORMATS.md).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

class SpriteFrameCache {
 public:
  static SpriteFrameCache& instance();
  // Resource-relative sheet path. Answers false, with one log line, when the sheet or its texture
  // is missing or malformed. Loading a sheet again only counts the load.
  bool addSpriteFramesWithFile(const std::string& plistPath);
  // Removes the frames that sheet added once every load of it has been matched by a removal, so a
  // screen leaving the stage cannot take frames from the screen that replaces it (nodes showing
  // frames keep their own references either way).
  void removeSpriteFramesFromFile(const std::string& plistPath);
  void addSpriteFrame(SpriteFrame* frame, const std::string& name);
  // Null, with one log line naming the frame, when absent.
  SpriteFrame* spriteFrameByName(const std::string& name) const;
  bool hasSpriteFrame(const std::string& name) const { return frames_.count(name) != 0; }
  bool isSheetLoaded(const std::string& plistPath) const { return sheets_.count(plistPath) != 0; }
  void removeAllSpriteFrames();
  size_t size() const { return frames_.size(); }

 private:
  std::map<std::string, RefPtr<SpriteFrame>> frames_;
  struct Sheet {
    std::vector<std::string> names;  // the frames it added
    unsigned loads = 0;
  };
  std::map<std::string, Sheet> sheets_;
};

}  // namespace engine
