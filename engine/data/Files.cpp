/*
 * Resolves resource paths, reads whole files and replaces files atomically. The resource root and
 * the writable folder are stored with a trailing '/', so a full path is plain concatenation;
 * mutex_ guards both, and callers get copies. Reads and atomic writes do their file work without
 * that lock, while the writable folder is created under it. A write goes to a temporary file,
 * which is synced, closed and renamed over the target, and then the folder is synced and the
 * platform told.
 */
#include "engine/data/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

std::string withSeparator(std::string dir) {
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  // An unset variable answers the same as an empty one, so both select the platform's default. A
  // std::string must not be built from a null pointer.
  return value ? std::string(value) : std::string();
}

bool writeAll(int fd, const std::string& bytes) {
  const char* next = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t written = ::write(fd, next, left);
    // write() may take only part of what it is given: if 4 of 10 bytes go, the next round starts 4
    // further on with 6 left. An interrupted call wrote nothing and is repeated; any other error
    // leaves errno for the caller.
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    next += written;
    left -= static_cast<size_t>(written);
  }
  return true;
}

std::function<void(const std::string&)>& beforeRenameHook() {
  static std::function<void(const std::string&)> hook;
  return hook;
}

// The rename is only durable once the folder entry is on disk too; failing here loses nothing.
void syncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::optional<std::string> readWholeFile(const std::string& path) {
  std::error_code error;
  // Opening a folder as a stream can succeed on some systems, so folders are turned away first.
  // The error_code form keeps a bad path from throwing.
  if (path.empty() || fs::is_directory(path, error)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream content;
  // For an empty file this sets the fail bit on `content`, which is not tested, so the answer is
  // an empty string and not nothing.
  content << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return content.str();
}

Files& Files::instance() {
  static Files files;
  return files;
}

Files::Files() {
  applyEnvironment();
}

// Takes no lock: resetForTesting() already holds mutex_, which is not recursive, and the
// constructor runs before the object is shared.
void Files::applyEnvironment() {
  std::string resources = environment("OPPOSITES_RESOURCES");
  resourceRoot_ =
      resources.empty() ? withSeparator(platform::defaultResourceRoot()) : withSeparator(resources);
  std::string writable = environment("OPPOSITES_WRITABLE");
  writablePath_ =
      writable.empty() ? withSeparator(platform::defaultWritableFolder()) : withSeparator(writable);
  writableChecked_ = false;
}

void Files::resetForTesting() {
  std::lock_guard<std::mutex> lock(mutex_);
  applyEnvironment();
}

void Files::setResourceRoot(const std::string& dir) {
  std::lock_guard<std::mutex> lock(mutex_);
  resourceRoot_ = withSeparator(dir);
}

std::string Files::resourceRoot() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return resourceRoot_;
}

std::string Files::fullPath(const std::string& path) const {
  if (!path.empty() && path.front() == '/') return path;
  // resourceRoot() locks mutex_, so this and its callers exists() and readFile() must not run with
  // it held.
  return resourceRoot() + path;
}

bool Files::exists(const std::string& path) const {
  if (path.empty()) return false;
  std::error_code error;
  fs::file_status status = fs::status(fullPath(path), error);
  return !error && fs::exists(status) && !fs::is_directory(status);
}

std::optional<std::string> Files::readFile(const std::string& path) const {
  if (path.empty()) return std::nullopt;
  return readWholeFile(fullPath(path));
}

std::string Files::writablePath() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!writableChecked_) {
    // Set before the attempt, so a failure is logged once and not retried until the folder is set
    // again. The path is answered either way.
    writableChecked_ = true;
    if (!createDirectories(writablePath_)) {
      log("files: cannot create the writable folder %s", writablePath_.c_str());
    }
  }
  return writablePath_;
}

void Files::setWritablePath(const std::string& dir) {
  std::lock_guard<std::mutex> lock(mutex_);
  writablePath_ = withSeparator(dir);
  writableChecked_ = false;
}

bool Files::createDirectories(const std::string& path) {
  if (path.empty()) return false;
  std::error_code error;
  fs::create_directories(path, error);
  // create_directories answers false for a folder that already exists, so the result comes from
  // looking at what is there now.
  return fs::is_directory(path, error);
}

void Files::setBeforeRenameHookForTesting(std::function<void(const std::string&)> hook) {
  beforeRenameHook() = std::move(hook);
}

bool Files::writeFileAtomic(const std::string& path, const std::string& bytes) {
  fs::path target(path);
  if (path.empty() || !target.has_filename()) {
    log("files: cannot write '%s': not a file path", path.c_str());
    return false;
  }
  fs::path folder = target.parent_path();
  // A bare file name has no parent path; "." stands in so that the temporary file lands beside the
  // target. rename() cannot cross file systems.
  if (folder.empty()) folder = ".";

  // A leading dot keeps half-written files out of folder listings.
  std::string tempName = (folder / ("." + target.filename().string() + ".tmp-XXXXXX")).string();
  // mkstemp writes the chosen name over the X's, so it needs a writable, zero-terminated buffer.
  std::vector<char> pattern(tempName.begin(), tempName.end());
  pattern.push_back('\0');
  int fd = ::mkstemp(pattern.data());
  if (fd < 0) {
    log("files: cannot write %s: %s", path.c_str(), std::strerror(errno));
    return false;
  }
  std::string tempPath(pattern.data());

  // mkstemp makes the file private; keep the mode of the file being replaced, or the usual one.
  struct stat old {};
  ::fchmod(fd, ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644);

  bool ok = writeAll(fd, bytes);
  // Kept at once, because the calls that follow, close and unlink among them, may overwrite errno
  // before it is logged.
  int savedErrno = errno;
  if (ok && ::fsync(fd) != 0) {
    ok = false;
    savedErrno = errno;
  }
  // close() comes first in the test so the descriptor is closed even after a failed write; `ok`
  // then keeps the earlier error from being replaced.
  if (::close(fd) != 0 && ok) {
    ok = false;
    savedErrno = errno;
  }
  if (ok && beforeRenameHook()) beforeRenameHook()(tempPath);
  if (ok && ::rename(tempPath.c_str(), path.c_str()) != 0) {
    ok = false;
    savedErrno = errno;
  }
  if (!ok) {
    ::unlink(tempPath.c_str());
    log("files: cannot write %s: %s", path.c_str(), std::strerror(savedErrno));
    return false;
  }
  syncFolder(folder.string());
  platform::writableFolderChanged();
  return true;
}

}  // namespace engine
