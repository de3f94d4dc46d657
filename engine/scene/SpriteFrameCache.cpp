/*
 * Maps frame names to sprite frames and counts the loads of each sheet. A first load reads the
 * property list, gets the texture from the texture cache and stores its checked frames; later
 * loads only raise the count. The sheet is recorded last, so a failed load leaves no entry and the
 * next request tries again.
 */
#include "engine/scene/SpriteFrameCache.h"

#include "engine/core/Log.h"
#include "engine/data/Files.h"
#include "engine/data/Plist.h"
#include "engine/scene/SheetFrames.h"
#include "engine/scene/TextureCache.h"

namespace engine {

SpriteFrameCache& SpriteFrameCache::instance() {
  // Allocated once and not deleted, so the cache remains usable while other statics are destroyed.
  static SpriteFrameCache* cache = new SpriteFrameCache();
  return *cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistPath) {
  if (auto loaded = sheets_.find(plistPath); loaded != sheets_.end()) {
    ++loaded->second.loads;
    return true;
  }
  const std::string full = Files::instance().fullPath(plistPath);
  if (!Files::instance().exists(full)) {
    log("missing sprite sheet: %s", plistPath.c_str());
    return false;
  }
  std::optional<Value> sheet = readPlistFile(full);  // logs its own line when malformed
  if (!sheet || !sheet->isDict()) {
    log("sprite sheet %s is not a sheet", plistPath.c_str());
    return false;
  }
  const std::string textureName = (*sheet)["texture"].asString();
  const size_t slash = plistPath.find_last_of('/');
  // The texture name is relative to the sheet's folder: "ui/menu.plist" gives "ui/", and a path
  // without a slash gives "".
  const std::string folder = slash == std::string::npos ? "" : plistPath.substr(0, slash + 1);
  Texture* texture = TextureCache::instance().addImage(folder + textureName);
  if (!texture) {
    log("sprite sheet %s: missing texture %s", plistPath.c_str(), textureName.c_str());
    return false;
  }
  std::vector<std::string> added;
  for (SheetFrame& frame : readSheetFrames(*sheet, static_cast<float>(texture->pixelsWide()),
                                           static_cast<float>(texture->pixelsHigh()), plistPath)) {
    // A name already present is replaced; sprites showing the earlier frame keep it through their
    // own reference.
    frames_[frame.name] = RefPtr<SpriteFrame>(SpriteFrame::create(texture, frame.rect, frame.name));
    added.push_back(std::move(frame.name));
  }
  sheets_[plistPath] = Sheet{std::move(added), 1};
  return true;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plistPath) {
  auto sheet = sheets_.find(plistPath);
  if (sheet == sheets_.end()) return;
  // Two loads need two removals: the first takes the count from 2 to 1 and returns, the second
  // reaches 0 and erases the frames.
  if (--sheet->second.loads > 0) return;
  for (const std::string& name : sheet->second.names) frames_.erase(name);
  sheets_.erase(sheet);
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
  if (frame) frames_[name] = RefPtr<SpriteFrame>(frame);
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
  auto found = frames_.find(name);
  if (found == frames_.end()) {
    log("missing sprite frame: %s", name.c_str());
    return nullptr;
  }
  return found->second.get();
}

void SpriteFrameCache::removeAllSpriteFrames() {
  // Load counts go as well, so a later removal for one of these sheets finds nothing and returns.
  frames_.clear();
  sheets_.clear();
}

}  // namespace engine
