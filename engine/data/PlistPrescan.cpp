// What libplist (2.2) cannot survive, found before it parses:
// - binary dictionary keys with a zero byte: the library reads such a key into a text whose length
//   disagrees with its C length and then asserts when the key is asked for, aborting the process;
// - deep nesting, binary or XML: the library's binary reader and its tree's free recurse once per
//   level, so some tens of thousands of levels (a file of a few hundred kilobytes) overflow the
//   stack inside the library;
// - binary containers shared by many references: the library copies an object for every
//   reference, so a file of three hundred bytes can ask for gigabytes.
// The binary scans read the format's object table the way the library does. Where a scan has to
// guess, it guesses deeper rather than shallower: a strange file refused costs nothing, one let
// through can take the process down.

#include "engine/data/PlistPrescan.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace engine {
namespace {

// ---- The binary format's layout ----

constexpr size_t kBinaryTrailer = 32;

// A big-endian unsigned number of 1 to 8 bytes at `at`.
std::optional<uint64_t> bigEndian(const std::string& bytes, uint64_t at, unsigned size) {
  if (size == 0 || size > 8 || at > bytes.size() || bytes.size() - at < size) return std::nullopt;
  uint64_t value = 0;
  for (unsigned i = 0; i < size; ++i) value = (value << 8) | static_cast<uint8_t>(bytes[at + i]);
  return value;
}

// The element count of the object whose marker is at `at`, and where its payload starts.
std::optional<std::pair<uint64_t, uint64_t>> countAndPayload(const std::string& bytes,
                                                             uint64_t at) {
  const auto marker = static_cast<uint8_t>(bytes[at]);
  if ((marker & 0x0F) != 0x0F) return std::make_pair(static_cast<uint64_t>(marker & 0x0F), at + 1);
  // A longer count follows as an integer object of 2^n bytes.
  if (at + 1 >= bytes.size()) return std::nullopt;
  const auto intMarker = static_cast<uint8_t>(bytes[at + 1]);
  if ((intMarker >> 4) != 0x1 || (intMarker & 0x0F) > 3) return std::nullopt;
  const unsigned size = 1u << (intMarker & 0x0F);
  std::optional<uint64_t> count = bigEndian(bytes, at + 2, size);
  if (!count) return std::nullopt;
  return std::make_pair(*count, at + 2 + size);
}

// The trailer's view of a bplist00 file, when it makes sense.
struct BinaryLayout {
  const std::string& bytes;
  uint64_t trailer = 0;
  unsigned offsetSize = 0;
  unsigned refSize = 0;
  uint64_t objects = 0;
  uint64_t top = 0;
  uint64_t table = 0;

  // Where object `index` starts, or nothing when the table does not say.
  std::optional<uint64_t> objectAt(uint64_t index) const {
    std::optional<uint64_t> offset = bigEndian(bytes, table + index * offsetSize, offsetSize);
    if (!offset || *offset >= trailer) return std::nullopt;
    return offset;
  }
  // Reference `k` of the container whose references start at `refs`.
  std::optional<uint64_t> refAt(uint64_t refs, uint64_t k) const {
    return bigEndian(bytes, refs + k * refSize, refSize);
  }
};

bool isBinary(const std::string& bytes) {
  return bytes.size() >= 8 && bytes.compare(0, 8, "bplist00") == 0;
}

std::optional<BinaryLayout> binaryLayout(const std::string& bytes) {
  if (!isBinary(bytes) || bytes.size() < 8 + kBinaryTrailer) return std::nullopt;
  BinaryLayout layout{bytes};
  layout.trailer = bytes.size() - kBinaryTrailer;
  layout.offsetSize = static_cast<uint8_t>(bytes[layout.trailer + 6]);
  layout.refSize = static_cast<uint8_t>(bytes[layout.trailer + 7]);
  const auto objects = bigEndian(bytes, layout.trailer + 8, 8);
  const auto top = bigEndian(bytes, layout.trailer + 16, 8);
  const auto table = bigEndian(bytes, layout.trailer + 24, 8);
  if (!objects || !top || !table || layout.offsetSize == 0 || layout.offsetSize > 8 ||
      layout.refSize == 0 || layout.refSize > 8 || *table > layout.trailer ||
      *objects > (layout.trailer - *table) / layout.offsetSize) {
    return std::nullopt;
  }
  layout.objects = *objects;
  layout.top = *top;
  layout.table = *table;
  return layout;
}

// ---- Binary keys with a zero byte ----

// Whether the string object at `at` (ASCII or UTF-16) holds a zero character.
bool stringHoldsZero(const std::string& bytes, uint64_t at) {
  const auto type = static_cast<uint8_t>(bytes[at]) >> 4;
  if (type != 0x5 && type != 0x6) return false;
  const auto counted = countAndPayload(bytes, at);
  if (!counted) return false;
  const uint64_t unit = type == 0x5 ? 1 : 2;
  const uint64_t start = counted->second;
  if (start > bytes.size() || counted->first > (bytes.size() - start) / unit) return false;
  for (uint64_t i = 0; i < counted->first; ++i) {
    const uint64_t offset = start + i * unit;
    if (bytes[offset] == '\0' && (unit == 1 || bytes[offset + 1] == '\0')) return true;
  }
  return false;
}

PlistPrescan scanBinaryKeys(const BinaryLayout& layout) {
  const std::string& bytes = layout.bytes;
  // Key references of honest files are distinct bytes of the file; more means objects overlap,
  // which only a crafted file does.
  uint64_t budget = bytes.size();
  for (uint64_t index = 0; index < layout.objects; ++index) {
    const std::optional<uint64_t> at = layout.objectAt(index);
    if (!at || (static_cast<uint8_t>(bytes[*at]) >> 4) != 0xD) continue;
    const auto counted = countAndPayload(bytes, *at);
    if (!counted) continue;
    for (uint64_t k = 0; k < counted->first; ++k) {
      if (budget-- == 0) return PlistPrescan::Overlapping;
      const std::optional<uint64_t> ref = layout.refAt(counted->second, k);
      if (!ref) break;
      if (*ref >= layout.objects) continue;
      const std::optional<uint64_t> key = layout.objectAt(*ref);
      if (key && stringHoldsZero(bytes, *key)) return PlistPrescan::ZeroInKey;
    }
  }
  return PlistPrescan::Clean;
}

// ---- Binary nesting ----

// The references a container object holds, or nothing for other objects. Dictionaries list their
// keys' references before their values'; the library follows both.
std::optional<std::pair<uint64_t, uint64_t>> containerRefs(const BinaryLayout& layout,
                                                           uint64_t index) {
  const std::optional<uint64_t> at = layout.objectAt(index);
  if (!at) return std::nullopt;
  const auto type = static_cast<uint8_t>(layout.bytes[*at]) >> 4;
  if (type != 0xA && type != 0xC && type != 0xD) return std::nullopt;  // array, set, dictionary
  auto counted = countAndPayload(layout.bytes, *at);
  if (!counted) return std::nullopt;
  if (type == 0xD) {
    if (counted->first > UINT64_MAX / 2) return std::nullopt;
    counted->first *= 2;
  }
  return counted;
}

// Walks the containers from the top object without recursing, each container once, and learns of
// each its height (the longest chain of containers below and including it) and its size once the
// library has copied every shared object in (libplist 2.2 reads an object again for every
// reference to it). Honest writers share only scalars, so an honest tree has fewer nodes than its
// file has bytes; a few hundred bytes of containers that each refer to the next one twice would
// grow to millions.
PlistPrescan scanBinaryTree(const BinaryLayout& layout) {
  enum : uint8_t { kUnseen, kOnPath, kDone };
  struct Known {
    uint8_t state = kUnseen;
    uint16_t height = 0;  // never past the limit by more than one: the walk stops there
    uint64_t size = 1;    // never past the budget by more than one reference's worth
  };
  struct Open {
    uint64_t index;
    uint64_t refs;   // where its references start
    uint64_t count;  // how many it holds
    uint64_t next;   // the next one to follow
    int height;
    uint64_t size;
  };
  if (layout.top >= layout.objects) return PlistPrescan::Clean;
  const uint64_t sizeBudget = layout.bytes.size();
  std::vector<Known> known(layout.objects);
  std::vector<Open> path;
  uint64_t refBudget = layout.bytes.size();

  // Enters a container (a longer path), or marks anything else done as a leaf.
  auto enter = [&](uint64_t index) {
    const auto refs = containerRefs(layout, index);
    if (!refs) {
      known[index].state = kDone;
      return true;
    }
    if (static_cast<int>(path.size()) >= kMaxPlistDepth) return false;
    known[index].state = kOnPath;
    path.push_back(Open{index, refs->second, refs->first, 0, 1, 1});
    return true;
  };
  // Adds a finished child to the innermost open container.
  auto addChild = [&](const Known& child) {
    Open& parent = path.back();
    parent.height = std::max(parent.height, child.height + 1);
    parent.size += child.size;
    if (static_cast<int>(path.size()) - 1 + parent.height > kMaxPlistDepth) {
      return PlistPrescan::TooDeep;
    }
    return parent.size > sizeBudget ? PlistPrescan::Overlapping : PlistPrescan::Clean;
  };

  if (!enter(layout.top)) return PlistPrescan::TooDeep;
  while (!path.empty()) {
    Open& open = path.back();
    if (open.next == open.count) {
      Known& done = known[open.index];
      done.state = kDone;
      done.height = static_cast<uint16_t>(open.height);
      done.size = open.size;
      path.pop_back();
      if (path.empty()) break;
      const PlistPrescan added = addChild(done);
      if (added != PlistPrescan::Clean) return added;
      continue;
    }
    if (refBudget-- == 0) return PlistPrescan::Overlapping;
    const std::optional<uint64_t> ref = layout.refAt(open.refs, open.next++);
    if (!ref) {
      open.next = open.count;  // runs off the file; the library refuses it
      continue;
    }
    if (*ref >= layout.objects) continue;
    const uint8_t state = known[*ref].state;
    if (state == kOnPath) return PlistPrescan::TooDeep;  // a loop: as deep as the stack is long
    if (state == kUnseen) {
      if (!enter(*ref)) return PlistPrescan::TooDeep;
      if (known[*ref].state != kDone) continue;  // a container: its children come first
    }
    const PlistPrescan added = addChild(known[*ref]);
    if (added != PlistPrescan::Clean) return added;
  }
  return PlistPrescan::Clean;
}

// ---- XML nesting ----

size_t skipPast(const std::string& bytes, size_t from, const char* end) {
  const size_t at = bytes.find(end, from);
  return at == std::string::npos ? bytes.size() : at + std::char_traits<char>::length(end);
}

// The end of the tag whose name starts at `from`: the '>' outside quoted attribute values.
size_t tagEnd(const std::string& bytes, size_t from) {
  char quote = '\0';
  for (size_t at = from; at < bytes.size(); ++at) {
    const char c = bytes[at];
    if (quote) {
      if (c == quote) quote = '\0';
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      return at;
    }
  }
  return std::string::npos;
}

bool isContainerName(const std::string& bytes, size_t from, size_t to) {
  const std::string name = bytes.substr(from, to - from);
  return name == "array" || name == "dict";
}

// Counts <array> and <dict> elements open at once; comments, processing instructions, the
// document type and character data are skipped as the library skips them. An empty container
// (<array/>) is a level of its own, as it is in the tree.
PlistPrescan scanXmlDepth(const std::string& bytes) {
  int depth = 0;
  size_t at = bytes.find('<');
  while (at != std::string::npos && at < bytes.size()) {
    if (bytes.compare(at, 4, "<!--") == 0) {
      at = skipPast(bytes, at + 4, "-->");
    } else if (bytes.compare(at, 9, "<![CDATA[") == 0) {
      at = skipPast(bytes, at + 9, "]]>");
    } else if (bytes.compare(at, 2, "<?") == 0) {
      at = skipPast(bytes, at + 2, "?>");
    } else if (bytes.compare(at, 2, "<!") == 0) {
      at = skipPast(bytes, at + 2, ">");
    } else {
      const bool closing = at + 1 < bytes.size() && bytes[at + 1] == '/';
      const size_t nameStart = at + (closing ? 2 : 1);
      const size_t end = tagEnd(bytes, nameStart);
      if (end == std::string::npos) break;
      size_t nameEnd = bytes.find_first_of(" \t\r\n/>", nameStart);
      if (nameEnd == std::string::npos || nameEnd > end) nameEnd = end;
      if (isContainerName(bytes, nameStart, nameEnd)) {
        const bool empty = !closing && bytes[end - 1] == '/';
        if (closing) {
          if (depth > 0) --depth;
        } else if (depth + 1 > kMaxPlistDepth) {
          return PlistPrescan::TooDeep;
        } else if (!empty) {
          ++depth;
        }
      }
      at = end + 1;
    }
    at = bytes.find('<', at);
  }
  return PlistPrescan::Clean;
}

}  // namespace

PlistPrescan prescanPlist(const std::string& bytes) {
  if (!isBinary(bytes)) return scanXmlDepth(bytes);
  const std::optional<BinaryLayout> layout = binaryLayout(bytes);
  if (!layout) return PlistPrescan::Clean;
  const PlistPrescan keys = scanBinaryKeys(*layout);
  if (keys != PlistPrescan::Clean) return keys;
  return scanBinaryTree(*layout);
}

}  // namespace engine
