// Stored settings: booleans by key, kept in "settings.plist" in the writable folder.
#pragma once

#include <mutex>
#include <string>

#include "engine/data/Value.h"

namespace engine {

class Settings {
 public:
  static constexpr const char* kFileName = "settings.plist";

  static Settings& instance();

  // The stored value, or `defaultValue` when the key was never stored. Values written by hand
  // as text or numbers read with Value::asBool.
  bool getBool(const std::string& key, bool defaultValue);
  // Changes the value in memory; flush() makes it outlive the run.
  void setBool(const std::string& key, bool value);
  // Writes every setting to the file atomically; false (and the old file kept) on failure.
  bool flush();

  // Drops what is in memory; the next use reads the file in the writable folder of that time
  // (so a reset touches no folder by itself).
  void reloadForTesting();

 private:
  Settings() = default;
  void loadIfNeeded();
  std::string filePath();

  std::mutex mutex_;
  bool loaded_ = false;
  Value values_ = Value::dictionary();
};

}  // namespace engine
