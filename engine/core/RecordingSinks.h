// Where a recording's bytes go while the game runs: a ring in memory, allocated once, that keeps
// the last minutes of play for a crash to write out; and, when asked for, a file written as the
// game goes. Either can be written out from a signal handler: those paths allocate nothing, take
// no lock and format numbers by hand.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace engine::recording {

// "end <length> <crc32>\n": the closing line of every recording, never longer than this.
constexpr size_t kClosingLineBytes = 48;
// Writes it into `out` (kClosingLineBytes at least); answers its length. Async-signal-safe.
size_t formatClosingLine(char* out, uint64_t length, uint32_t crc);
// Decimal digits of `value` into `out` (24 bytes at least); answers how many. Async-signal-safe.
size_t formatNumber(char* out, uint64_t value);

// Writes to a file descriptor, counting the bytes and their checksum. Async-signal-safe.
class RawWriter {
 public:
  explicit RawWriter(int fd) : fd_(fd) {}
  bool write(const char* data, size_t size);
  bool write(const char* text);  // up to its zero byte
  bool writeNumber(uint64_t value);
  // The closing line for what was written so far (not itself counted).
  bool close();
  uint64_t bytes() const { return bytes_; }
  bool ok() const { return ok_; }

 private:
  int fd_;
  uint64_t bytes_ = 0;
  uint32_t crc_ = 0;
  bool ok_ = true;
};

// The last part of a stream of whole lines, in `capacity` bytes allocated at once.
// Lines are dropped from the front only back to a start point (the launch, a checkpoint), so what
// it holds always begins where a replay can begin; when no start point is left to fall back to,
// everything is dropped and the ring says it was cut. Main thread, except writeRecent().
class PlayRing {
 public:
  explicit PlayRing(size_t capacity);
  PlayRing(const PlayRing&) = delete;
  PlayRing& operator=(const PlayRing&) = delete;

  // The next line appended is a start point, at this frame.
  void markStart(long frame);
  // One or more whole lines, written during `frame` (the frames run so far).
  void append(const char* data, size_t size, long frame);

  // Writes what it holds from the newest start point at least `keepFrames` before `nowFrame`
  // (the oldest one when none is that old). Answers false, writing nothing, when it holds no
  // start point. Async-signal-safe.
  bool writeRecent(RawWriter& out, long nowFrame, long keepFrames) const;

  size_t capacity() const { return capacity_; }
  size_t held() const;       // bytes held now
  long cutAtFrame() const;   // the frame at which a start point was last lost; -1 when never
  long oldestStart() const;  // frame of the oldest start point held; -1 when none

 private:
  struct Start {
    uint64_t at;  // position in the stream
    long frame;
  };
  static constexpr size_t kMaxStarts = 4096;
  void dropFront(uint64_t needed);
  bool writeSpan(RawWriter& out, uint64_t from, uint64_t to) const;

  std::unique_ptr<char[]> data_;
  size_t capacity_;
  // Positions in the whole stream; the byte at position p is data_[p % capacity_].
  std::atomic<uint64_t> tail_{0};
  std::atomic<uint64_t> head_{0};
  Start starts_[kMaxStarts];
  std::atomic<size_t> firstStart_{0};  // index of the oldest in the circle of starts
  std::atomic<size_t> startCount_{0};
  std::atomic<long> cutAt_{-1};
  std::atomic<long> frame_{0};
};

// A recording written to a file as the game goes, in one buffer allocated once. finish() and
// finishFromSignal() end it with its closing line.
class RecordingFile {
 public:
  RecordingFile();
  ~RecordingFile();
  RecordingFile(const RecordingFile&) = delete;
  RecordingFile& operator=(const RecordingFile&) = delete;

  // Creates or replaces the file; false when it cannot be opened (errno says why).
  bool open(const char* path);
  bool isOpen() const { return fd_ >= 0; }
  void append(const char* data, size_t size);
  void flush();
  // Writes what is left and the closing line, then closes the file.
  void finish();
  // The same from a signal handler, with `lastLine` (a whole line) before the closing one.
  void finishFromSignal(const char* lastLine, size_t size);

 private:
  static constexpr size_t kBufferBytes = 256 * 1024;
  std::unique_ptr<char[]> buffer_;
  std::atomic<size_t> used_{0};
  int fd_ = -1;
  std::unique_ptr<RawWriter> writer_;
  std::atomic<bool> finished_{false};
};

}  // namespace engine::recording
