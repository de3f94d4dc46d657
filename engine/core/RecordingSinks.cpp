/*
 * Takes recorded bytes to a descriptor, directly or by way of memory. RawWriter serves both sinks,
 * counting and checksumming what passes so that the closing line can state it. PlayRing overwrites
 * its oldest bytes and keeps a second circle of start points that says where output may begin.
 * RecordingFile gathers lines in a buffer and writes it out when the next piece does not fit.
 */
#include "engine/core/RecordingSinks.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/core/Crc32.h"

namespace engine::recording {

size_t formatNumber(char* out, uint64_t value) {
  char reversed[24];
  size_t n = 0;
  // Digits come out last first and are reversed below. Testing at the end gives "0" for zero. No
  // zero byte is added, so callers must use the returned length.
  do {
    reversed[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value > 0);
  for (size_t i = 0; i < n; ++i) out[i] = reversed[n - 1 - i];
  return n;
}

size_t formatClosingLine(char* out, uint64_t length, uint32_t crc) {
  static const char kHex[] = "0123456789abcdef";
  size_t n = 0;
  std::memcpy(out, "end ", 4);
  n += 4;
  n += formatNumber(out + n, length);
  out[n++] = ' ';
  // Always eight hex digits. With a length of 20 digits, the longest possible, the line takes 34
  // bytes.
  for (int shift = 28; shift >= 0; shift -= 4) out[n++] = kHex[(crc >> shift) & 15];
  out[n++] = '\n';
  return n;
}

// ---------------------------------------------------------------------------------------------
// RawWriter

bool RawWriter::write(const char* data, size_t size) {
  // Counted before writing and whatever the outcome; after a failure ok_ stays false and nothing
  // more is written.
  crc_ = crc32Update(crc_, data, size);
  bytes_ += size;
  while (size > 0 && ok_) {
    const ssize_t written = ::write(fd_, data, size);
    if (written < 0) {
      // A signal interrupted the call before it wrote anything, so the same bytes are tried again.
      if (errno == EINTR) continue;
      ok_ = false;
      break;
    }
    data += written;
    size -= static_cast<size_t>(written);
  }
  return ok_;
}

bool RawWriter::write(const char* text) {
  return write(text, std::strlen(text));
}

bool RawWriter::writeNumber(uint64_t value) {
  char digits[24];
  return write(digits, formatNumber(digits, value));
}

bool RawWriter::close() {
  char line[kClosingLineBytes];
  const size_t n = formatClosingLine(line, bytes_, crc_);
  const uint64_t bytes = bytes_;
  const uint32_t crc = crc_;
  write(line, n);
  bytes_ = bytes;  // the closing line counts nothing, itself included
  crc_ = crc;
  return ok_;
}

// ---------------------------------------------------------------------------------------------
// PlayRing

// Allocated now, untouched: its pages become resident as play fills them, up to the capacity.
PlayRing::PlayRing(size_t capacity) : data_(new char[capacity]), capacity_(capacity) {}

void PlayRing::markStart(long frame) {
  size_t count = startCount_.load();
  size_t first = firstStart_.load();
  if (count == kMaxStarts) {
    // The oldest goes, and what only it could begin.
    first = (first + 1) % kMaxStarts;
    --count;
    tail_.store(starts_[first].at);
    firstStart_.store(first);
  }
  // head_ is the position the next appended byte will take, so this must be called before the line
  // it marks is appended.
  starts_[(first + count) % kMaxStarts] = Start{head_.load(), frame};
  startCount_.store(count + 1);
}

void PlayRing::dropFront(uint64_t needed) {
  // needed: the smallest tail that leaves room.
  size_t count = startCount_.load();
  size_t first = firstStart_.load();
  // May drop more than asked, since output must begin at a start. With starts at 160 and 200 and
  // 180 needed, the tail goes to 200.
  while (count > 0 && starts_[first].at < needed) {
    first = (first + 1) % kMaxStarts;
    --count;
  }
  firstStart_.store(first);
  startCount_.store(count);
  if (count > 0) {
    tail_.store(starts_[first].at);
  } else {
    // Lines appended from here on are held, but writeRecent() refuses them until markStart() is
    // called again.
    tail_.store(head_.load());
    cutAt_.store(frame_.load());
  }
}

void PlayRing::append(const char* data, size_t size, long frame) {
  frame_.store(frame);
  if (size > capacity_) {
    // A line larger than the whole ring cannot be kept, nor can anything that needed it.
    firstStart_.store(0);
    startCount_.store(0);
    // The position moves on even though nothing is copied, so positions still count the whole
    // stream.
    head_.store(head_.load() + size);
    tail_.store(head_.load());
    cutAt_.store(frame);
    return;
  }
  const uint64_t head = head_.load();
  // Room is made first, so the tail has left the old bytes before they are overwritten.
  if (head + size - tail_.load() > capacity_) dropFront(head + size - capacity_);
  const size_t at = static_cast<size_t>(head % capacity_);
  // Splits a line at the end of the buffer: 30 bytes at offset 90 of 100 go 10 there and 20 at the
  // front.
  const size_t first = std::min(size, capacity_ - at);
  std::memcpy(data_.get() + at, data, first);
  std::memcpy(data_.get(), data + first, size - first);
  // Moved last, so a signal during the copy sees the stream end at the previous line, not inside
  // this one.
  head_.store(head + size);
}

bool PlayRing::writeSpan(RawWriter& out, uint64_t from, uint64_t to) const {
  while (from < to) {
    const size_t at = static_cast<size_t>(from % capacity_);
    const size_t n = static_cast<size_t>(std::min<uint64_t>(to - from, capacity_ - at));
    if (!out.write(data_.get() + at, n)) return false;
    from += n;
  }
  return true;
}

bool PlayRing::writeRecent(RawWriter& out, long nowFrame, long keepFrames) const {
  const size_t count = startCount_.load();
  const size_t first = firstStart_.load();
  if (count == 0) return false;
  Start chosen = starts_[first];
  for (size_t i = 1; i < count; ++i) {
    const Start& start = starts_[(first + i) % kMaxStarts];
    // With starts at frames 0, 600 and 1200, now 1500 and 600 to keep, the limit is 900 and the
    // start at 600 is chosen.
    if (start.frame <= nowFrame - keepFrames) chosen = start;
  }
  return writeSpan(out, chosen.at, head_.load());
}

size_t PlayRing::held() const {
  return static_cast<size_t>(head_.load() - tail_.load());
}

long PlayRing::cutAtFrame() const {
  return cutAt_.load();
}

long PlayRing::oldestStart() const {
  return startCount_.load() == 0 ? -1 : starts_[firstStart_.load()].frame;
}

// ---------------------------------------------------------------------------------------------
// RecordingFile

RecordingFile::RecordingFile() : buffer_(new char[kBufferBytes]) {}

RecordingFile::~RecordingFile() {
  finish();
}

bool RecordingFile::open(const char* path) {
  fd_ = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd_ < 0) return false;
  writer_ = std::make_unique<RawWriter>(fd_);
  finished_.store(false);
  return true;
}

void RecordingFile::append(const char* data, size_t size) {
  if (fd_ < 0 || finished_.load()) return;
  // Flushing first keeps the order, also for a piece larger than the whole buffer, which then goes
  // straight to the file.
  if (size > kBufferBytes - used_.load()) flush();
  if (size > kBufferBytes) {
    writer_->write(data, size);
    return;
  }
  const size_t used = used_.load();
  std::memcpy(buffer_.get() + used, data, size);
  // Advanced after the copy, so a signal in between writes out only complete pieces.
  used_.store(used + size);
}

void RecordingFile::flush() {
  if (fd_ < 0 || finished_.load()) return;
  writer_->write(buffer_.get(), used_.load());
  used_.store(0);
}

void RecordingFile::finish() {
  // Shared with finishFromSignal(): whichever sets the flag first ends the file, and the other
  // returns.
  if (fd_ < 0 || finished_.exchange(true)) return;
  // Written directly, because flush() does nothing once finished_ is set.
  writer_->write(buffer_.get(), used_.load());
  used_.store(0);
  writer_->close();
  ::close(fd_);
  fd_ = -1;
}

void RecordingFile::finishFromSignal(const char* lastLine, size_t size) {
  if (fd_ < 0 || finished_.exchange(true)) return;
  writer_->write(buffer_.get(), used_.load());
  writer_->write(lastLine, size);
  writer_->close();
  ::close(fd_);
}

}  // namespace engine::recording
