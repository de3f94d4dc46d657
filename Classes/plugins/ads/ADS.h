// One recommendation record: the app's download address, its name and its package name. Handed
// out auto-released, so it lives until the end of the frame: use it at once, copy what you keep.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Ref.h"

class ADS : public engine::Ref {
 public:
  static ADS* create();
  bool init() { return true; }

  // Unset until a matching record fills them.
  std::optional<std::string> action;    // the app's download address
  std::optional<std::string> title;     // the app's name
  std::optional<std::string> subtitle;  // the app's package name

  // The text, or empty when unset.
  static const std::string& textOf(const std::optional<std::string>& field);
};
