/*
 * Turns a recording into text and back. Writing runs from headerText through one LineWriter for
 * the whole stream to sealed, which appends the length and checksum of what came before.
 * parseRecording goes the other way: it checks that closing line before it looks at anything else,
 * then reads header lines up to "events" and hands every later line to readEntry. Both directions
 * share the word table kKindWords and must keep the same field order. Both also carry the last
 * frame time from line to line, so a stream has to be written and read in order from its start.
 */
#include "engine/director/RecordingFormat.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string_view>

#include "engine/core/Crc32.h"
#include "engine/core/RecordingSinks.h"
#include "engine/data/NumberText.h"

namespace engine::recording {
namespace {

// One row ties a kind to its word for both directions: wordOf looks up by kind, readEntry by word.
// A new kind needs a row here, and matching cases in LineWriter::line and readEntry if it carries
// any fields.
struct KindWord {
  EntryKind kind;
  const char* word;
};

// kind                       word in the stream
constexpr KindWord kKindWords[] = {
    {EntryKind::Launch, "launch"},
    {EntryKind::Checkpoint, "checkpoint"},
    {EntryKind::Cut, "cut"},
    {EntryKind::Clock, "clock"},
    {EntryKind::Frame, "f"},
    {EntryKind::TouchBegan, "d"},
    {EntryKind::TouchMoved, "m"},
    {EntryKind::TouchEnded, "u"},
    {EntryKind::TouchCancelled, "c"},
    {EntryKind::Back, "back"},
    {EntryKind::Size, "size"},
    {EntryKind::Surface, "surface"},
    {EntryKind::Quit, "quit"},
    {EntryKind::Pause, "pause"},
    {EntryKind::Resume, "resume"},
    {EntryKind::VideoEnd, "video-end"},
    {EntryKind::DialogClose, "dialog-close"},
    {EntryKind::DialogCancel, "dialog-cancel"},
    {EntryKind::Http, "http"},
    {EntryKind::HostAnswer, "host-answer"},
    {EntryKind::HostMissing, "host-missing"},
    {EntryKind::Crashed, "crashed"},
    {EntryKind::Saved, "saved"},
};

const char* wordOf(EntryKind kind) {
  for (const KindWord& k : kKindWords) {
    if (k.kind == kind) return k.word;
  }
  // A kind without a row comes out as "?", which readEntry matches to no kind, so parsing the
  // recording fails at that line.
  return "?";
}

// Shortest text that reads back as the same number.
template <typename T>
std::string number(T value) {
#if !defined(__cpp_lib_to_chars)
  // A C++ library without the floating-point to_chars (the browser build's).
  if constexpr (std::is_floating_point_v<T>) {
    return number_text::shortestDouble(value);
  } else
#endif
  {
    // The longest shortest-form double, such as -1.7976931348623157e+308, takes 24 characters and
    // a 64-bit integer at most 20, so to_chars cannot run out of room and its error code is not
    // looked at.
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
  }
}

// An empty field would vanish between two spaces and shift the word count the reader checks. "-"
// is not in the base64 alphabet, so it cannot be mistaken for encoded bytes.
std::string base64OrDash(const std::string& bytes) {
  return bytes.empty() ? "-" : base64(bytes);
}

// Text from outside (a server's content type, an address inside a served list) as one word: every
// byte that could end the word or the line, and '%' itself, as %XX; nothing as "-".
std::string escaped(const std::string& text) {
  if (text.empty()) return "-";
  // A text that really is "-" has to look different from the mark for empty text, or unescaped
  // would read it back as nothing.
  if (text == "-") return "%2D";
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  // The bytes are taken as unsigned so that those from 0x80 up give an index of 8 to 15 for the
  // high digit, not a negative one. "a b" becomes "a%20b", and the two UTF-8 bytes C3 A9 become
  // "%C3%A9".
  for (unsigned char c : text) {
    if (c <= 0x20 || c == '%' || c >= 0x7F) {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// ---- reading ----

std::optional<std::string> unescaped(std::string_view word) {
  if (word == "-") return std::string();
  std::string out;
  for (size_t i = 0; i < word.size(); ++i) {
    if (word[i] != '%') {
      out += word[i];
      continue;
    }
    unsigned value = 0;
    // Two digits must follow the '%': in "%4" the size is 2 and i + 2 is 2, so it is refused,
    // while "%41" passes and gives 'A'.
    if (i + 2 >= word.size()) return std::nullopt;
    const auto result = std::from_chars(word.data() + i + 1, word.data() + i + 3, value, 16);
    // from_chars stops at the first character that is no hex digit, so "%4G" ends one short and is
    // refused rather than read as 4.
    if (result.ptr != word.data() + i + 3) return std::nullopt;
    out += static_cast<char>(value);
    i += 2;
  }
  return out;
}

// The words of a line, the last one taking the rest of the line when `restFrom` is reached.
std::vector<std::string_view> words(std::string_view line, size_t restFrom = SIZE_MAX) {
  // The pieces are views into `line`, so the text behind it must outlive them. Runs of spaces
  // count as one separator. With restFrom 2, "saved 12 low memory" gives "saved", "12" and "low
  // memory".
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    if (i >= line.size()) break;
    if (out.size() == restFrom) {
      out.push_back(line.substr(i));
      break;
    }
    // The last word has no space after it; find then answers npos, and min brings that back to the
    // end of the line.
    const size_t end = std::min(line.find(' ', i), line.size());
    out.push_back(line.substr(i, end - i));
    i = end;
  }
  return out;
}

// Reads a number only if it fills the whole word: "12x" leaves characters over, an empty word has
// no digits and a value too large for T reports an error, and each of these answers false.
template <typename T>
bool read(std::string_view text, T& value, int base = 10) {
  const char* end = text.data() + text.size();
  std::from_chars_result result;
  if constexpr (std::is_floating_point_v<T>) {
#if !defined(__cpp_lib_to_chars)
    size_t length = 0;
    value = static_cast<T>(number_text::leadingDouble(text, length));
    return !text.empty() && length == text.size();
#else
    result = std::from_chars(text.data(), end, value);
#endif
  } else {
    result = std::from_chars(text.data(), end, value, base);
  }
  return !text.empty() && result.ec == std::errc() && result.ptr == end;
}

// The counterpart of base64OrDash when `encoded` is set. "-" is tested first because fromBase64
// would refuse it for its length.
bool readText(std::string_view word, std::string& out, bool encoded) {
  if (word == "-") {
    out.clear();
    return true;
  }
  if (!encoded) {
    out = std::string(word);
    return true;
  }
  std::optional<std::string> decoded = fromBase64(std::string(word));
  if (!decoded) return false;
  out = std::move(*decoded);
  return true;
}

// Expects the line cut by words(line, 7), so that the address takes all that is left as the eighth
// piece. Type and address are percent-escaped, error and body are base64, as LineWriter::line
// writes them; one bad field fails the whole line.
bool readHttp(const std::vector<std::string_view>& w, HttpAnswer& http) {
  // http <GET|POST> <succeed> <status> <type> <error> <body> <url>
  if (w.size() != 8 || (w[1] != "GET" && w[1] != "POST")) return false;
  http.post = w[1] == "POST";
  int succeed = 0;
  if (!read(w[2], succeed) || (succeed != 0 && succeed != 1)) return false;
  http.succeed = succeed == 1;
  std::optional<std::string> type = unescaped(w[4]);
  std::optional<std::string> url = unescaped(w[7]);
  if (!type || !url) return false;
  http.contentType = std::move(*type);
  http.url = std::move(*url);
  return read(w[3], http.status) && readText(w[5], http.error, true) &&
         readText(w[6], http.body, true);
}

// One stream line; `lastDt` is the time of the frame before, for a bare "f".
bool readEntry(std::string_view line, Entry& e, std::optional<double>& lastDt) {
  // The fingerprint holds spaces of its own, so it is cut off a frame line before the words are
  // counted. "f 0.016667 # f=1 h=2" leaves "f 0.016667" with two words, and "f # f=1" leaves a
  // bare "f".
  std::string_view fingerprint;
  if (line == "f" || line.rfind("f ", 0) == 0) {
    const size_t hash = line.find(" # ");
    if (hash != std::string_view::npos) {
      fingerprint = line.substr(hash + 3);
      line = line.substr(0, hash);
    }
  }
  const std::vector<std::string_view> first = words(line, 1);
  if (first.empty()) return false;
  bool known = false;
  for (const KindWord& k : kKindWords) {
    if (first[0] == k.word) {
      e.kind = k.kind;
      known = true;
    }
  }
  if (!known) return false;

  std::vector<std::string_view> w = words(line);
  // Each kind checks its exact number of words, the kind's own word included, so a line with a
  // field missing or added is refused instead of half read.
  auto count = [&w](size_t n) { return w.size() == n; };
  switch (e.kind) {
    case EntryKind::Launch:
    case EntryKind::Size:
    case EntryKind::Surface:
      return count(3) && read(w[1], e.width) && read(w[2], e.height);
    case EntryKind::Checkpoint:
      if (!(count(7) && read(w[1], e.frame) && read(w[2], e.dt) && read(w[3], e.random, 16) &&
            read(w[4], e.clock) && read(w[5], e.width) && read(w[6], e.height))) {
        return false;
      }
      // A checkpoint sets the frame time too, so a bare "f" right after it has a time to repeat.
      // LineWriter::line does the same; if only one side did, the replayed frame times would drift
      // from the recorded ones.
      lastDt = e.dt;
      return true;
    case EntryKind::Cut:
      return count(2) && read(w[1], e.frame);
    case EntryKind::Clock:
      return count(2) && read(w[1], e.clock);
    case EntryKind::Frame:
      if (count(1)) {
        // A bare "f" means "as long as the frame before", so it is refused when neither a frame
        // nor a checkpoint has given a time yet.
        if (!lastDt) return false;
        e.dt = *lastDt;
      } else if (!(count(2) && read(w[1], e.dt))) {
        return false;
      }
      lastDt = e.dt;
      e.text = std::string(fingerprint);
      return true;
    case EntryKind::TouchBegan:
    case EntryKind::TouchMoved:
    case EntryKind::TouchEnded:
    case EntryKind::TouchCancelled:
      return count(4) && read(w[1], e.id) && read(w[2], e.x) && read(w[3], e.y);
    case EntryKind::Http:
      return readHttp(words(line, 7), e.http);
    case EntryKind::HostAnswer: {
      int answer = 0;
      if (!(count(3) && read(w[2], answer) && (answer == 0 || answer == 1))) return false;
      e.text = std::string(w[1]);
      e.answer = answer == 1;
      return true;
    }
    case EntryKind::HostMissing:
      if (!count(4)) return false;
      e.classPath = std::string(w[1]);
      e.text = std::string(w[2]);
      e.signature = std::string(w[3]);
      return true;
    case EntryKind::Crashed: {
      // The first three pieces are the word, the frame and the time; whatever follows is free text
      // that may hold spaces or be absent. The time is the double's own 64 bits in exactly 16 hex
      // digits, so 1.0 stands as 3ff0000000000000.
      const std::vector<std::string_view> rest = words(line, 3);
      uint64_t bits = 0;
      if (rest.size() < 3 || !read(rest[1], e.frame) || rest[2].size() != 16 ||
          !read(rest[2], bits, 16)) {
        return false;
      }
      // Copies the bit pattern into the double; converting `bits` would turn it into a huge whole
      // number instead.
      std::memcpy(&e.dt, &bits, sizeof bits);
      e.text = rest.size() > 3 ? std::string(rest[3]) : std::string();
      return true;
    }
    case EntryKind::Saved: {
      const std::vector<std::string_view> rest = words(line, 2);
      if (rest.size() < 2 || !read(rest[1], e.frame)) return false;
      e.text = rest.size() > 2 ? std::string(rest[2]) : std::string();
      return true;
    }
    default:
      // The kinds that carry nothing, such as Back, Quit or Pause, must stand alone on their line.
      return count(1);
  }
}

// The part of a header line after its word.
std::string_view rest(std::string_view line, size_t wordLength) {
  // The one space after the word is skipped too. A word standing alone gives an empty value, which
  // read() refuses for a number but which "build" accepts as an empty name.
  return line.size() > wordLength ? line.substr(wordLength + 1) : std::string_view();
}

}  // namespace

bool Entry::isInput() const {
  // A kind not listed here counts as no input, so a new sort of input has to be added to this list
  // as well.
  switch (kind) {
    case EntryKind::TouchBegan:
    case EntryKind::TouchMoved:
    case EntryKind::TouchEnded:
    case EntryKind::TouchCancelled:
    case EntryKind::Back:
    case EntryKind::Size:
    case EntryKind::Surface:
    case EntryKind::Quit:
    case EntryKind::Pause:
    case EntryKind::Resume:
    case EntryKind::VideoEnd:
    case EntryKind::DialogClose:
    case EntryKind::DialogCancel:
      return true;
    default:
      return false;
  }
}

// Writes the fields in the order readEntry takes them. Use one writer per stream and give it the
// entries in order, since a repeated frame time is left out on the strength of the line before.
std::string LineWriter::line(const Entry& e) {
  std::string out = wordOf(e.kind);
  auto add = [&out](const std::string& word) { out += " " + word; };
  switch (e.kind) {
    case EntryKind::Launch:
    case EntryKind::Size:
    case EntryKind::Surface:
      add(number(e.width));
      add(number(e.height));
      break;
    case EntryKind::Checkpoint: {
      // A 64-bit number has at most 16 hex digits. to_chars writes no closing zero, so the string
      // is built from the range up to `end`.
      char random[17];
      const auto end = std::to_chars(random, random + sizeof random, e.random, 16).ptr;
      add(number(e.frame));
      add(number(e.dt));
      add(std::string(random, end));
      add(number(e.clock));
      add(number(e.width));
      add(number(e.height));
      lastDt_ = e.dt;
      break;
    }
    case EntryKind::Cut:
      add(number(e.frame));
      break;
    case EntryKind::Clock:
      add(number(e.clock));
      break;
    case EntryKind::Frame:
      // An exact comparison is right here because number() writes text that reads back as the very
      // same double. Frames of 0.016667, 0.016667 and 0.02 come out as "f 0.016667", "f" and "f
      // 0.02".
      if (!lastDt_ || *lastDt_ != e.dt) add(number(e.dt));
      lastDt_ = e.dt;
      if (!e.text.empty()) out += " # " + e.text;
      break;
    case EntryKind::TouchBegan:
    case EntryKind::TouchMoved:
    case EntryKind::TouchEnded:
    case EntryKind::TouchCancelled:
      add(number(e.id));
      add(number(e.x));
      add(number(e.y));
      break;
    case EntryKind::Http:
      add(e.http.post ? "POST" : "GET");
      add(e.http.succeed ? "1" : "0");
      add(number(e.http.status));
      add(escaped(e.http.contentType));
      add(base64OrDash(e.http.error));
      add(base64OrDash(e.http.body));
      add(escaped(e.http.url));
      break;
    case EntryKind::HostAnswer:
      // The method, and below also the class path and signature, are written as they are. Each
      // must be one non-empty word without spaces, or the word count in readEntry no longer fits.
      add(e.text);
      add(e.answer ? "1" : "0");
      break;
    case EntryKind::HostMissing:
      add(e.classPath);
      add(e.text);
      add(e.signature);
      break;
    case EntryKind::Crashed:
    case EntryKind::Saved:
      add(number(e.frame));
      if (e.kind == EntryKind::Crashed) {
        uint64_t bits = 0;
        std::memcpy(&bits, &e.dt, sizeof bits);
        char hex[17];
        // Padded with zeros to 16 digits, because readEntry refuses a time of any other length:
        // 0.0 is written as sixteen zeros.
        std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(bits));
        add(hex);
      }
      if (!e.text.empty()) {
        std::string text = e.text;
        // A line break inside the text would end the entry early and leave the remainder as a line
        // of unknown kind, so breaks become spaces and do not come back on reading.
        for (char& c : text) {
          if (c == '\n' || c == '\r') c = ' ';
        }
        add(text);
      }
      break;
    default:
      break;
  }
  return out + "\n";
}

std::string headerText(const Header& header) {
  std::ostringstream out;
  // Lines starting with '#' are skipped by parseRecording, but they do count towards the closing
  // length and checksum.
  out << "# A recording of the game: everything that reached it from outside, with the frame it\n"
         "# arrived in. `make replay FILE=<this file>` plays it again; an edited copy is "
         "refused.\n";
  out << "recording " << kFormatVersion << "\n";
  out << "seed " << header.seed << "\n";
  out << "build " << header.build << "\n";
  // The byte count stands beside the base64 so the reader can compare it with what it decodes: the
  // bytes "abc" in a.txt give "file 3 YWJj a.txt". A skipped file has only its size and path.
  for (const WritableFile& file : header.files) {
    out << "file " << file.bytes.size() << " " << base64OrDash(file.bytes) << " "
        << escaped(file.path) << "\n";
  }
  for (const WritableFile& skipped : header.skippedFiles) {
    out << "file-skipped " << skipped.size << " " << escaped(skipped.path) << "\n";
  }
  out << "events\n";
  return out.str();
}

std::string closingLine(uint64_t length, uint32_t crc) {
  char line[kClosingLineBytes];
  const size_t n = formatClosingLine(line, length, crc);
  return std::string(line, n);
}

std::string recordingText(const Recording& recording) {
  std::string text = headerText(recording.header);
  // A fresh writer knows no frame time, so the first frame or checkpoint spells its time out, as
  // the parser needs.
  LineWriter writer;
  for (const Entry& entry : recording.entries) text += writer.line(entry);
  return sealed(std::move(text));
}

std::string sealed(std::string text) {
  // Whatever closing line it had (or half of one) goes: the checksum is made anew.
  const size_t end = text.rfind("\nend ");
  // Keeps the line break found in front of "end ", which belongs to the last line of the stream.
  if (end != std::string::npos) text.resize(end + 1);
  // The closing line must start a line of its own, and an added break has to be there before the
  // checksum is taken, since the parser counts every byte ahead of the closing line.
  if (!text.empty() && text.back() != '\n') text += '\n';
  const uint32_t crc = crc32Update(0, text.data(), text.size());
  return text + closingLine(text.size(), crc);
}

bool looksLikeRecording(const std::string& text) {
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    // Blank lines and comments may come first; the first other line decides. A text with nothing
    // else is no recording.
    if (line.empty() || line[0] == '#') continue;
    return line.rfind("recording ", 0) == 0;
  }
  return false;
}

std::optional<Recording> parseRecording(const std::string& text, std::string& error) {
  // The closing line first: nothing in a file that fails it is believed.
  const size_t lastLineStart =
      text.size() >= 2 ? text.rfind('\n', text.size() - 2) : std::string::npos;
  // The search starts before the final line break, so it finds the one that ends the line above.
  // In "a\nend ...\n" that is at 1, which puts the closing line at 2, the length it has to state.
  // With a single line, closingAt is 0.
  const size_t closingAt = lastLineStart == std::string::npos ? 0 : lastLineStart + 1;
  const std::string_view closing = std::string_view(text).substr(closingAt);
  const std::vector<std::string_view> w = words(closing.substr(0, closing.find('\n')));
  uint64_t length = 0;
  uint32_t crc = 0;
  if (text.empty() || text.back() != '\n' || w.size() != 3 || w[0] != "end" ||
      !read(w[1], length) || !read(w[2], crc, 16)) {
    error =
        "it does not end with its closing line (\"end <length> <checksum>\"): it was cut off "
        "after byte " +
        std::to_string(text.size()) + ", or is not a whole recording";
    return std::nullopt;
  }
  // Compared before the checksum so that a file with bytes missing or added gets its own message;
  // the checksum then catches changes that keep the length.
  if (length != closingAt) {
    error = "its closing line counts " + std::to_string(length) + " bytes before it, but " +
            std::to_string(closingAt) + " are there: it was cut or added to";
    return std::nullopt;
  }
  const uint32_t actual = crc32Update(0, text.data(), closingAt);
  if (actual != crc) {
    char both[64];
    std::snprintf(both, sizeof both, "%08x, its closing line says %08x", actual, crc);
    error = std::string("it was edited or damaged: the checksum of its bytes is ") + both +
            " (to play an edited copy on purpose, seal it: opposites_soak seal FILE)";
    return std::nullopt;
  }

  Recording recording;
  bool inEvents = false;
  bool versioned = false;
  // Outlives the single lines, because each frame or checkpoint leaves its time here for the next
  // bare "f".
  std::optional<double> lastDt;
  size_t lineNumber = 0;
  size_t at = 0;
  while (at < closingAt) {
    // A line break is always found: the byte just before closingAt is one, so every line in this
    // range is ended.
    const size_t end = text.find('\n', at);
    const std::string_view line(text.data() + at, end - at);
    at = end + 1;
    ++lineNumber;
    // Fills in `error` with the line's number, counted from 1 with comments and blank lines
    // included, and at most 80 characters of it. It answers nullopt so callers can return it
    // directly.
    auto bad = [&](const std::string& why) {
      error = "line " + std::to_string(lineNumber) + " " + why + ": \"" +
              std::string(line.substr(0, 80)) + (line.size() > 80 ? "...\"" : "\"");
      return std::nullopt;
    };
    if (line.empty() || line[0] == '#') continue;
    if (inEvents) {
      Entry entry;
      if (!readEntry(line, entry, lastDt)) return bad("is no line of a recording's stream");
      recording.entries.push_back(std::move(entry));
      continue;
    }
    const std::string_view word = line.substr(0, line.find(' '));
    const std::string_view value = rest(line, word.size());
    if (word == "recording") {
      int version = 0;
      if (!read(value, version)) return bad("names no format");
      // Only a higher number is refused: with kFormatVersion at 1, "recording 2" stops here.
      if (version > kFormatVersion) {
        return bad("is of format " + std::to_string(version) + ", newer than this build reads (" +
                   std::to_string(kFormatVersion) + ")");
      }
      versioned = true;
    } else if (word == "seed") {
      if (!read(value, recording.header.seed)) return bad("has no seed");
    } else if (word == "build") {
      recording.header.build = std::string(value);
    } else if (word == "file") {
      // Size and base64 are single words and the path takes the rest. The decoded bytes must
      // number exactly the stated size, or the file is not taken as whole.
      const std::vector<std::string_view> f = words(value, 2);
      WritableFile file;
      size_t size = 0;
      if (f.size() != 3 || !read(f[0], size) || !readText(f[1], file.bytes, true) ||
          file.bytes.size() != size) {
        return bad("is no whole file");
      }
      std::optional<std::string> path = unescaped(f[2]);
      if (!path || path->empty()) return bad("names no file");
      file.path = std::move(*path);
      recording.header.files.push_back(std::move(file));
    } else if (word == "file-skipped") {
      const std::vector<std::string_view> f = words(value, 1);
      WritableFile file;
      std::optional<std::string> path = f.size() == 2 ? unescaped(f[1]) : std::nullopt;
      // The size is kept in `size` and `bytes` stays empty, which is how a skipped file differs
      // from a kept one.
      if (!path || !read(f[0], file.size)) return bad("names no file");
      file.path = std::move(*path);
      recording.header.skippedFiles.push_back(std::move(file));
    } else if (word == "events") {
      inEvents = true;
    } else {
      return bad("is no header line of a recording");
    }
  }
  // A matching checksum only shows that the bytes are unchanged, not that they form a recording. A
  // missing seed or build is let through and leaves 0 or an empty name.
  if (!versioned || !inEvents) {
    error = "it has no \"recording\" header or no \"events\" line";
    return std::nullopt;
  }
  return recording;
}

// ---- base64 ----

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
}

std::string base64(const std::string& bytes) {
  std::string out;
  // Rounds up to whole groups of three: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    // Going through uint8_t keeps a byte from 0x80 up from being sign-extended over its
    // neighbours. Three bytes make 24 bits, read off as four groups of six: "Man" becomes "TWFu".
    const uint32_t n = (uint32_t(uint8_t(bytes[i])) << 16) |
                       (uint32_t(uint8_t(bytes[i + 1])) << 8) | uint32_t(uint8_t(bytes[i + 2]));
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += kAlphabet[(n >> 6) & 63];
    out += kAlphabet[n & 63];
  }
  // One or two bytes are left over. For "a", n is 0x610000, whose top groups are 24 and 16, so it
  // gives "YQ=="; "ab" gives "YWI=".
  if (i < bytes.size()) {
    uint32_t n = uint32_t(uint8_t(bytes[i])) << 16;
    if (i + 1 < bytes.size()) n |= uint32_t(uint8_t(bytes[i + 1])) << 8;
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += i + 1 < bytes.size() ? kAlphabet[(n >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::optional<std::string> fromBase64(const std::string& text) {
  // Encoded text always comes in groups of four. Empty text passes and decodes to no bytes.
  if (text.size() % 4 != 0) return std::nullopt;
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    uint32_t n = 0;
    int padding = 0;
    for (size_t k = 0; k < 4; ++k) {
      const char c = text[i + k];
      // strchr also finds the zero that ends the alphabet, so a zero byte in the text is ruled out
      // first; it would otherwise count as value 64.
      const char* found = c == '\0' ? nullptr : std::strchr(kAlphabet, c);
      uint32_t value = 0;
      // '=' may stand only third or fourth in the last group, and no alphabet character may follow
      // it, so "YQ=a" is refused.
      if (c == '=' && i + 4 == text.size() && k >= 2) {
        ++padding;
      } else if (found && padding == 0) {
        value = static_cast<uint32_t>(found - kAlphabet);
      } else {
        return std::nullopt;
      }
      n = (n << 6) | value;
    }
    out += static_cast<char>((n >> 16) & 0xFF);
    // Each '=' means one byte fewer: "YWI=" gives two bytes and "YQ==" gives one.
    if (padding < 2) out += static_cast<char>((n >> 8) & 0xFF);
    if (padding < 1) out += static_cast<char>(n & 0xFF);
  }
  return out;
}

}  // namespace engine::recording
