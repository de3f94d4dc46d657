// The session recording: once the game starts, everything that reaches it from outside is written
// down with the frame it arrived in (touches, keys, the host's events, window sizes, frame times,
// the wall clock its draws are seeded with, the random source's seed, every HTTP answer and host
// answer, the files of the writable folder at launch), in the text form of RecordingFormat.h.
// It always goes into a ring in memory, which keeps at least the last ten minutes for a crash to
// write out; recordTo() also writes it all to a file. The game never knows: the director, the
// host's entry points and the engine's seams feed the recorder.
#pragma once

#include <cstddef>
#include <string>

#include "engine/director/RecordingFormat.h"

namespace engine::recording {

struct SessionOptions {
  size_t ringBytes = 4u << 20;
  long keepFrames = 10 * 60 * 60;  // ten minutes at 60 frames a second
  // A restart point at most this often (the first screen again, alone and freshly made).
  long checkpointFrames = 30 * 60;
};

// Also writes the whole session to `path`; call before beginSession().
void recordTo(const std::string& path);
void setSessionOptions(const SessionOptions& options);

// The game starts on a surface of width x height pixels: from here on it is recorded, the crash
// handler is armed, and the random source and the wall clock are the recording's.
void beginSession(int width, int height);
bool sessionActive();
// Finishes the file (if any) and stops recording: the seams are the real ones again.
void endSession();

// What the host does, told by its entry points just before they act: Pause, Resume, VideoEnd,
// DialogClose, DialogCancel.
void hostEvent(EntryKind kind);
// The host made the drawing surface again.
void surfaceAgain(int width, int height);

// Writes the last minutes of play now to "<writable>/crash-<time>.run", as a crash would, ending
// "saved <frame> <why>"; answers the path (empty when not recording or it failed).
std::string saveRecent(const char* why);

struct RingUse {
  size_t capacity = 0;
  size_t held = 0;
  long oldestStart = -1;  // frame of the oldest restart point held
  long frames = 0;        // frames recorded
};
RingUse ringUse();

// ---- fed by the director only ----
void frameBegins(double dt);
void frameEnded(bool going);
void input(EntryKind kind, int id = 0, float x = 0, float y = 0);
void resized(int width, int height);

}  // namespace engine::recording
