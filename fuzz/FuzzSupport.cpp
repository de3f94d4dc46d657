/*
 * Backs the targets with a log sink that discards text, an anonymous memory file rewritten for
 * each input and reopened through its /proc/self/fd path, and an abort that ends the run.
 */
#include "fuzz/FuzzSupport.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"

namespace fuzz_support {

void silenceLog() {
  static const bool silenced = [] {
    engine::setLogSink([](const std::string&) {});
    return true;
  }();
  (void)silenced;
}

MemoryFile::MemoryFile() {
  fd_ = ::memfd_create("fuzz-input", MFD_CLOEXEC);
  if (fd_ < 0) fail("memfd_create failed");
  path_ = "/proc/self/fd/" + std::to_string(fd_);
}

MemoryFile::~MemoryFile() {
  if (fd_ >= 0) ::close(fd_);
}

const std::string& MemoryFile::hold(const uint8_t* data, size_t size) {
  // Emptying first keeps the tail of a longer earlier input from following a shorter one.
  if (::ftruncate(fd_, 0) != 0) fail("ftruncate failed");
  size_t done = 0;
  while (done < size) {
    ssize_t written = ::pwrite(fd_, data + done, size - done, static_cast<off_t>(done));
    if (written <= 0) fail("pwrite failed");
    done += static_cast<size_t>(written);
  }
  return path_;
}

void fail(const char* what) {
  std::fprintf(stderr, "fuzz oracle failed: %s\n", what);
  std::abort();
}

}  // namespace fuzz_support
