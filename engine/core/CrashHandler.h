// When the process dies of a fatal signal, an abort or a sanitizer's report, the last minutes of
// play still held in the recording's ring are written to "<folder>/crash-<time>.run" (the time in
// UTC, as 20260101-101500), ending "crashed <frame> <dt> <what>" (the frames run, and the time of
// the frame it died in, its bits in hex: a replay runs that frame too), and a line on stderr
// says where; a
// recording being written to a file gets the same last line and its closing line. Everything a
// crash needs is in place beforehand, so the handler only writes.
#pragma once

#include <atomic>
#include <string>

#include "engine/core/RecordingSinks.h"

namespace engine::crash {

// What a crash writes out. Everything pointed to must stay until disarm().
struct Record {
  const std::string* header = nullptr;  // the recording's header, up to and with its "events"
  const recording::PlayRing* ring = nullptr;
  recording::RecordingFile* file = nullptr;  // may be null
  const std::atomic<long>* frame = nullptr;  // frames run so far
  const std::atomic<double>* dt = nullptr;   // the time of the frame running now
  long keepFrames = 0;                       // how far back a crash file reaches at least
};

// `folder` ends with '/'.
void arm(const std::string& folder, const Record& record);
void disarm();
bool armed();

// From now on a fatal signal, an abort or a sanitizer's report writes the crash file. Where the
// host owns the fault signals (a Java VM: its own code takes and recovers from SIGSEGV), only an
// abort is caught, which is also how the VM ends on a fatal error of its own or of JNI.
void installHandlers();
void setHostOwnsFaultSignals(bool owns);

// The same file now, not from a signal (a tester's key), ending "saved <frame> <why>". Answers its
// path; empty when nothing is armed or it could not be written.
std::string writeNow(const char* why);

}  // namespace engine::crash
