#include "engine/data/Plist.h"

#include <plist/plist.h>

#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/data/Files.h"

namespace engine {
namespace {

struct PlistDeleter {
  void operator()(void* node) const { plist_free(node); }
};
using PlistPtr = std::unique_ptr<void, PlistDeleter>;

struct MallocDeleter {
  void operator()(void* memory) const { std::free(memory); }
};

Value fromNode(plist_t node) {
  switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
      uint8_t flag = 0;
      plist_get_bool_val(node, &flag);
      return Value(flag != 0);
    }
    case PLIST_UINT: {
      // libplist keeps every integer as 64 raw bits; negative ones come back two's-complement.
      uint64_t bits = 0;
      plist_get_uint_val(node, &bits);
      return Value(static_cast<int64_t>(bits));
    }
    case PLIST_UID: {
      uint64_t uid = 0;
      plist_get_uid_val(node, &uid);
      return Value(static_cast<int64_t>(uid));
    }
    case PLIST_REAL: {
      double real = 0;
      plist_get_real_val(node, &real);
      return Value(real);
    }
    case PLIST_DATE: {
      int32_t seconds = 0;
      int32_t micros = 0;
      plist_get_date_val(node, &seconds, &micros);
      return Value(static_cast<double>(seconds) + static_cast<double>(micros) / 1e6);
    }
    case PLIST_STRING:
    case PLIST_KEY: {
      uint64_t length = 0;
      const char* text = plist_get_string_ptr(node, &length);
      return text ? Value(std::string(text, length)) : Value(std::string());
    }
    case PLIST_DATA: {
      uint64_t length = 0;
      const char* bytes = plist_get_data_ptr(node, &length);
      return bytes ? Value(std::string(bytes, length)) : Value(std::string());
    }
    case PLIST_ARRAY: {
      Value items = Value::array();
      uint32_t count = plist_array_get_size(node);
      for (uint32_t i = 0; i < count; ++i) items.append(fromNode(plist_array_get_item(node, i)));
      return items;
    }
    case PLIST_DICT: {
      Value entries = Value::dictionary();
      plist_dict_iter rawIter = nullptr;
      plist_dict_new_iter(node, &rawIter);
      std::unique_ptr<void, MallocDeleter> iter(rawIter);
      while (true) {
        char* rawKey = nullptr;
        plist_t item = nullptr;
        plist_dict_next_item(node, iter.get(), &rawKey, &item);
        std::unique_ptr<char, MallocDeleter> key(rawKey);
        if (!item) break;
        entries.set(key ? key.get() : "", fromNode(item));
      }
      return entries;
    }
    default:
      return Value();
  }
}

// ---- Binary keys with a zero byte ----
// libplist (2.2) reads such a key into a text whose length disagrees with its C length and then
// asserts when the key is asked for, which aborts the process. These scans find them first, so
// that the file counts as malformed. They read the binary format's object table the way the
// library does; whatever they cannot make sense of they leave to the library, which checks the
// structure itself.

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

enum class KeyScan { Clean, ZeroInKey, TooComplex };

KeyScan scanBinaryKeys(const std::string& bytes) {
  if (bytes.size() < 8 + kBinaryTrailer || bytes.compare(0, 8, "bplist00") != 0) {
    return KeyScan::Clean;
  }
  const uint64_t trailer = bytes.size() - kBinaryTrailer;
  const auto offsetSize = static_cast<uint8_t>(bytes[trailer + 6]);
  const auto refSize = static_cast<uint8_t>(bytes[trailer + 7]);
  const auto objects = bigEndian(bytes, trailer + 8, 8);
  const auto table = bigEndian(bytes, trailer + 24, 8);
  if (!objects || !table || offsetSize == 0 || offsetSize > 8 || refSize == 0 || refSize > 8 ||
      *table > trailer || *objects > (trailer - *table) / offsetSize) {
    return KeyScan::Clean;
  }
  auto objectAt = [&](uint64_t index) -> std::optional<uint64_t> {
    std::optional<uint64_t> offset = bigEndian(bytes, *table + index * offsetSize, offsetSize);
    if (!offset || *offset >= trailer) return std::nullopt;
    return offset;
  };
  // Key references of honest files are distinct bytes of the file; more means objects overlap,
  // which only a crafted file does.
  uint64_t budget = bytes.size();
  for (uint64_t index = 0; index < *objects; ++index) {
    const std::optional<uint64_t> at = objectAt(index);
    if (!at || (static_cast<uint8_t>(bytes[*at]) >> 4) != 0xD) continue;
    const auto counted = countAndPayload(bytes, *at);
    if (!counted) continue;
    for (uint64_t k = 0; k < counted->first; ++k) {
      if (budget-- == 0) return KeyScan::TooComplex;
      const std::optional<uint64_t> ref = bigEndian(bytes, counted->second + k * refSize, refSize);
      if (!ref) break;
      if (*ref >= *objects) continue;
      const std::optional<uint64_t> key = objectAt(*ref);
      if (key && stringHoldsZero(bytes, *key)) return KeyScan::ZeroInKey;
    }
  }
  return KeyScan::Clean;
}

// Answers a new node the caller owns, or null for values property lists cannot hold.
plist_t toNode(const Value& value) {
  switch (value.type()) {
    case Value::Type::Boolean:
      return plist_new_bool(value.asBool() ? 1 : 0);
    case Value::Type::Integer:
      return plist_new_uint(static_cast<uint64_t>(value.asInt()));
    case Value::Type::Real:
      return plist_new_real(value.asDouble());
    case Value::Type::String:
      return plist_new_string(value.asString().c_str());
    case Value::Type::Array: {
      plist_t items = plist_new_array();
      for (const Value& item : value.asArray()) {
        if (plist_t child = toNode(item)) plist_array_append_item(items, child);
      }
      return items;
    }
    case Value::Type::Dictionary: {
      plist_t entries = plist_new_dict();
      for (const auto& [key, item] : value.asDict()) {
        if (plist_t child = toNode(item)) plist_dict_set_item(entries, key.c_str(), child);
      }
      return entries;
    }
    default:
      return nullptr;
  }
}

}  // namespace

std::optional<Value> parsePlist(const std::string& bytes, const std::string& sourceName) {
  if (bytes.empty() || bytes.size() > std::numeric_limits<uint32_t>::max()) {
    log("plist: cannot parse %s (%zu bytes)", sourceName.c_str(), bytes.size());
    return std::nullopt;
  }
  switch (scanBinaryKeys(bytes)) {
    case KeyScan::ZeroInKey:
      log("plist: cannot parse %s (a key holds a zero byte)", sourceName.c_str());
      return std::nullopt;
    case KeyScan::TooComplex:
      log("plist: cannot parse %s (its dictionaries overlap)", sourceName.c_str());
      return std::nullopt;
    case KeyScan::Clean:
      break;
  }
  plist_t raw = nullptr;
  plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &raw);
  PlistPtr root(raw);
  if (!root) {
    log("plist: cannot parse %s", sourceName.c_str());
    return std::nullopt;
  }
  return fromNode(root.get());
}

std::optional<Value> readPlistFile(const std::string& path) {
  std::optional<std::string> bytes = readWholeFile(path);
  if (!bytes) {
    log("plist: cannot read %s", path.c_str());
    return std::nullopt;
  }
  return parsePlist(*bytes, path);
}

std::string writePlistXml(const Value& value) {
  PlistPtr root(value.isNull() ? plist_new_dict() : toNode(value));
  char* xml = nullptr;
  uint32_t length = 0;
  plist_to_xml(root.get(), &xml, &length);
  std::string text = xml ? std::string(xml, length) : std::string();
  if (xml) plist_to_xml_free(xml);
  return text;
}

}  // namespace engine
