// Where the game's files live: the read-only resource root (art, sounds, data files named by
// relative paths) and the writable folder (settings, downloads), plus whole-file read and
// atomic write.
#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>

namespace engine {

// The whole content of the file at `path` exactly as given, or nothing when it cannot be read.
// Does not log; callers know what the file was for.
std::optional<std::string> readWholeFile(const std::string& path);

class Files {
 public:
  // Made on first use from the environment: OPPOSITES_RESOURCES names the resource root
  // (default: the platform's; "Resources/" in the current directory on the desktop),
  // OPPOSITES_WRITABLE the writable folder (default: the platform's; on the desktop
  // $XDG_DATA_HOME/opposites/, else ~/.local/share/opposites/).
  static Files& instance();

  void setResourceRoot(const std::string& dir);
  // Always ends with '/'.
  std::string resourceRoot() const;
  // Relative paths resolve against the resource root; absolute ones are answered unchanged.
  std::string fullPath(const std::string& path) const;
  // Whether a file (not a folder) is at fullPath(path).
  bool exists(const std::string& path) const;
  // The whole file at fullPath(path), or nothing when it cannot be read.
  std::optional<std::string> readFile(const std::string& path) const;

  // Ends with '/'. The folder is created the first time it is asked for after being set; a
  // failure to create it logs once.
  std::string writablePath();
  void setWritablePath(const std::string& dir);

  // Replaces the file at `path` (as given) by `bytes` so that readers see the old content or the
  // new, never a part: writes a temporary file in the same folder, syncs it and renames it over
  // the target. On any failure the temporary file is removed, the old file is left as it was,
  // one line is logged and the answer is false.
  bool writeFileAtomic(const std::string& path, const std::string& bytes);
  // Tests only: called with the temporary file's path once it is written and synced, just before
  // the rename, so a test can stop a process at the one moment two copies exist. Empty (the
  // default) does nothing.
  static void setBeforeRenameHookForTesting(std::function<void(const std::string&)> hook);

  // Creates the folder and its missing parents; true when the folder is there afterwards.
  static bool createDirectories(const std::string& path);

  // Forgets every setting and reads the environment again, as at first use.
  void resetForTesting();

 private:
  Files();
  void applyEnvironment();

  mutable std::mutex mutex_;
  std::string resourceRoot_;
  std::string writablePath_;
  bool writableChecked_ = false;
};

}  // namespace engine
