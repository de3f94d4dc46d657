// One load of a sprite sheet, held by whoever needs its frames: loads on acquire, unloads when
// released or destroyed. A screen holds its sheets as leases, so every load has its unload in one
// place and a screen built but never shown leaves nothing behind. A sheet that fails to load
// (logged by the frame cache) is held as not loaded and unloads nothing.
#pragma once

#include <string>

namespace engine {

class SheetLease {
 public:
  SheetLease() = default;
  explicit SheetLease(std::string plistPath);
  ~SheetLease();
  SheetLease(SheetLease&& other) noexcept;
  SheetLease& operator=(SheetLease&& other) noexcept;
  SheetLease(const SheetLease&) = delete;
  SheetLease& operator=(const SheetLease&) = delete;

  // Whether this lease holds a load of its sheet.
  bool loaded() const { return loaded_; }
  const std::string& path() const { return path_; }
  void release();

 private:
  std::string path_;
  bool loaded_ = false;
};

}  // namespace engine
