// The recording's text form: what reached the game from outside, one line per thing, in the order
// it arrived, between the frames it arrived in. A recording is a monkey run file's kin: a header
// of "word value" lines, then the stream after "events", and last a closing line with the length
// and checksum of everything before it, so a file cut short or edited is refused, never played.
//
//   recording 1                         header: the format, the random source's seed, the build,
//   seed 123                            the files the writable folder held at launch
//   build dev
//   file 18 PHBsaXN0Lz4= settings.plist
//   events
//   launch 1280 768                     the game starts on a surface of this many pixels
//   clock 1767225600                    the wall clock reads this from here on
//   d 0 412 300                         touch 0 down, in window pixels (also m, u, c)
//   f 0.016667 # f=1 h=... s=VXMainScene  a frame of this many seconds ("f" alone: as the last
//                                         one), with the game's fingerprint after it
//   http POST 1 200 application/json - eyJh... https://...   an answer, handed over in the next f
//   end 4711 1a2b3c4d
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine::recording {

constexpr int kFormatVersion = 1;

enum class EntryKind {
  Launch,          // width, height
  Checkpoint,      // frame, dt, random, clock, width, height: a fresh game can take over here
  Cut,             // frame: what came before was lost, so this cannot be replayed
  Clock,           // clock
  Frame,           // dt, text (fingerprint, may be empty)
  TouchBegan,      // id, x, y
  TouchMoved,      // id, x, y
  TouchEnded,      // id, x, y
  TouchCancelled,  // id, x, y
  Back,
  Size,     // width, height: the window changed size
  Surface,  // width, height: the host made the drawing surface again
  Quit,     // the window was closed
  Pause,    // the app went to the background
  Resume,   // and came back
  VideoEnd,
  DialogClose,
  DialogCancel,
  Http,         // http: an answer handed to its request in the next frame
  HostAnswer,   // text (method), answer: what a host question answered
  HostMissing,  // classPath, text (method), signature: a host method the host lacks
  Crashed,      // frame, dt, text (what): the process died before or in the next frame, of dt
  Saved,        // frame, text (why): written on request
};

struct HttpAnswer {
  bool post = false;
  std::string url;
  bool succeed = false;
  long status = 0;
  std::string contentType;
  std::string error;
  std::string body;
};

struct Entry {
  EntryKind kind = EntryKind::Frame;
  long frame = 0;
  double dt = 0;
  int id = 0;
  float x = 0;
  float y = 0;
  int width = 0;
  int height = 0;
  long clock = 0;
  uint64_t random = 0;
  bool answer = false;
  std::string text;
  std::string classPath;
  std::string signature;
  HttpAnswer http;

  // What a player feeds the game, as against frames, answers and marks.
  bool isInput() const;
};

struct WritableFile {
  std::string path;  // relative to the writable folder
  std::string bytes;
  size_t size = 0;  // of a file too large to keep, whose bytes are left out
};

struct Header {
  uint64_t seed = 0;
  std::string build;
  std::vector<WritableFile> files;
  std::vector<WritableFile> skippedFiles;  // too large to keep
};

struct Recording {
  Header header;
  std::vector<Entry> entries;
};

// Writes the lines of a stream; remembers the last frame's time so that repeats stay short.
class LineWriter {
 public:
  std::string line(const Entry& entry);  // one line, ending '\n'

 private:
  std::optional<double> lastDt_;
};

// "# ...", "recording 1", ..., "events\n".
std::string headerText(const Header& header);
// The closing line for `bytes` written before it: "end <length> <crc32>\n".
std::string closingLine(uint64_t length, uint32_t crc);
// A whole recording's text, sealed.
std::string recordingText(const Recording& recording);
// `text` without any closing line, sealed afresh (a recording edited on purpose).
std::string sealed(std::string text);

// Whether `text` begins as a recording (and not as a monkey run file).
bool looksLikeRecording(const std::string& text);
// The recording in `text`, or nothing with `error` saying why not: cut off, edited or damaged,
// an unknown line (naming it), a newer format.
std::optional<Recording> parseRecording(const std::string& text, std::string& error);

std::string base64(const std::string& bytes);
std::optional<std::string> fromBase64(const std::string& text);

}  // namespace engine::recording
