/*
 * Holds the settings in one dictionary shared by the whole process and backs it with a
 * property-list file. Reads, writes and flushes take the mutex, load the file if that has not
 * happened yet, then work on the dictionary; changes reach the disk only through a flush. The
 * loading and path helpers do not lock, so loading counts on its caller holding the mutex.
 */
#include "engine/data/Settings.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/data/Files.h"
#include "engine/data/Plist.h"

namespace engine {

Settings& Settings::instance() {
  static Settings settings;
  return settings;
}

std::string Settings::filePath() {
  return Files::instance().writablePath() + kFileName;
}

// Loading waits for the first read or write so that tests and the launcher can choose the
// writable folder before anything touches it.
void Settings::loadIfNeeded() {
  if (loaded_) return;
  // Set before the file is read, so a failed load is not repeated on every access; values_ then
  // stays an empty dictionary.
  loaded_ = true;
  values_ = Value::dictionary();

  std::string path = filePath();
  if (!Files::instance().exists(path)) return;
  std::optional<std::string> bytes = readWholeFile(path);
  if (!bytes) {
    log("settings: cannot read %s; starting with no stored settings", path.c_str());
    return;
  }
  std::optional<Value> stored = parsePlist(*bytes, path);
  if (!stored) {
    log("settings: %s is corrupt; starting with no stored settings", path.c_str());
    return;
  }
  if (!stored->isDict()) {
    log("settings: %s holds no dictionary; starting with no stored settings", path.c_str());
    return;
  }
  values_ = std::move(*stored);
}

bool Settings::getBool(const std::string& key, bool defaultValue) {
  std::lock_guard<std::mutex> lock(mutex_);
  loadIfNeeded();
  // A missing key would read as null and so as false, losing a default of true.
  return values_.has(key) ? values_[key].asBool() : defaultValue;
}

void Settings::setBool(const std::string& key, bool value) {
  std::lock_guard<std::mutex> lock(mutex_);
  loadIfNeeded();
  values_.set(key, Value(value));
}

bool Settings::flush() {
  std::lock_guard<std::mutex> lock(mutex_);
  // Without this, a flush before any other use would overwrite the stored settings with an empty
  // dictionary.
  loadIfNeeded();
  return Files::instance().writeFileAtomic(filePath(), writePlistXml(values_));
}

void Settings::reloadForTesting() {
  std::lock_guard<std::mutex> lock(mutex_);
  loaded_ = false;
  values_ = Value::dictionary();
}

}  // namespace engine
