// What the fuzz targets share: a silent log, bytes offered as a file without touching the disk,
// and the one entry point every target defines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzz_support {

// Sends the engine's log nowhere (a target logs on most inputs; writing it would be most of the
// time spent). Call at the start of every input: cheap after the first call.
void silenceLog();

// The input's bytes, as text.
inline std::string bytesOf(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

// A file in memory holding the bytes given last; readers open it by path() like any file.
class MemoryFile {
 public:
  MemoryFile();
  ~MemoryFile();
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  // Replaces the content; answers the path to read it by.
  const std::string& hold(const uint8_t* data, size_t size);
  const std::string& path() const { return path_; }

 private:
  int fd_ = -1;
  std::string path_;
};

// Stops the process with a message on standard error: what a target does when an oracle fails,
// so that libFuzzer keeps the input as a crash.
[[noreturn]] void fail(const char* what);

}  // namespace fuzz_support
