/*
 * Turns property lists into Value trees and back by way of libplist. Reading checks the size,
 * scans the raw bytes, lets the library parse them and then copies its nodes into Values, so the
 * library's tree can be freed on return. A refusal at any of these steps logs a line naming the
 * source and answers nothing. Writing goes the other way: toNode() builds a library tree, which is
 * printed as XML and freed.
 */
#include "engine/data/Plist.h"

#include <plist/plist.h>

#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/data/Files.h"
#include "engine/data/PlistPrescan.h"

namespace engine {
namespace {

// plist_free releases a node with everything below it, so only a root belongs in a PlistPtr;
// children are borrowed from their parent.
struct PlistDeleter {
  void operator()(void* node) const { plist_free(node); }
};
using PlistPtr = std::unique_ptr<void, PlistDeleter>;

struct MallocDeleter {
  void operator()(void* memory) const { std::free(memory); }
};

// The value of `node`, whose containers sit at nesting level `level` (the root's is 1), or nothing
// when containers nest past kMaxPlistDepth. The scans before parsing refuse such files already;
// this keeps our own recursion bounded whatever a file managed to hand the library.
std::optional<Value> fromNode(plist_t node, int level) {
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
      // Sixty-four set bits become -1, and an unsigned number of 2^63 or more turns negative in
      // the same way.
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
      // 10 seconds and 500000 microseconds become 10.5. The result is an ordinary Real, so writing
      // it back gives a real and not a date.
      return Value(static_cast<double>(seconds) + static_cast<double>(micros) / 1e6);
    }
    case PLIST_STRING:
    case PLIST_KEY: {
      uint64_t length = 0;
      const char* text = plist_get_string_ptr(node, &length);
      // Built with the length, so zero bytes inside the text survive. The pointer still belongs to
      // the node, hence the copy.
      return text ? Value(std::string(text, length)) : Value(std::string());
    }
    case PLIST_DATA: {
      uint64_t length = 0;
      const char* bytes = plist_get_data_ptr(node, &length);
      // Data becomes a String like text does, so toNode() cannot tell the two apart and writes a
      // string.
      return bytes ? Value(std::string(bytes, length)) : Value(std::string());
    }
    case PLIST_ARRAY: {
      // A container at level kMaxPlistDepth is still accepted and one a level deeper is refused.
      // Plain values are not checked, so the deepest container may hold them.
      if (level > kMaxPlistDepth) return std::nullopt;
      Value items = Value::array();
      uint32_t count = plist_array_get_size(node);
      for (uint32_t i = 0; i < count; ++i) {
        std::optional<Value> item = fromNode(plist_array_get_item(node, i), level + 1);
        // One branch that is too deep fails the whole list; no shortened tree is answered.
        if (!item) return std::nullopt;
        items.append(std::move(*item));
      }
      return items;
    }
    case PLIST_DICT: {
      if (level > kMaxPlistDepth) return std::nullopt;
      Value entries = Value::dictionary();
      plist_dict_iter rawIter = nullptr;
      plist_dict_new_iter(node, &rawIter);
      // The iterator is heap memory the caller must free. Holding it here covers the early return
      // for a nested failure as well as the normal end.
      std::unique_ptr<void, MallocDeleter> iter(rawIter);
      while (true) {
        char* rawKey = nullptr;
        plist_t item = nullptr;
        plist_dict_next_item(node, iter.get(), &rawKey, &item);
        // The key is a copy made for the caller. It is taken over before the end test so that each
        // way out of the loop frees it.
        std::unique_ptr<char, MallocDeleter> key(rawKey);
        // A null item is how the library reports that no entries are left.
        if (!item) break;
        std::optional<Value> value = fromNode(item, level + 1);
        if (!value) return std::nullopt;
        entries.set(key ? key.get() : "", std::move(*value));
      }
      return entries;
    }
    default:
      // A node of any other type becomes a null Value and does not fail the file.
      return Value();
  }
}

void logTooDeep(const std::string& sourceName) {
  log("plist: cannot parse %s (nested deeper than %d levels)", sourceName.c_str(), kMaxPlistDepth);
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
        // Appending hands the child to the array. An item with no property list form is left out
        // and later ones move up: 1, null, 2 is written as two items.
        if (plist_t child = toNode(item)) plist_array_append_item(items, child);
      }
      return items;
    }
    case Value::Type::Dictionary: {
      plist_t entries = plist_new_dict();
      for (const auto& [key, item] : value.asDict()) {
        // An entry whose value has no property list form is dropped together with its key.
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
  // The library takes a 32-bit length. Without this bound the cast below would wrap, and 2^32 + 10
  // bytes would be parsed as if they were 10.
  if (bytes.empty() || bytes.size() > std::numeric_limits<uint32_t>::max()) {
    log("plist: cannot parse %s (%zu bytes)", sourceName.c_str(), bytes.size());
    return std::nullopt;
  }
  // Has to come before plist_from_memory, so that refused bytes do not reach the library's parser.
  switch (prescanPlist(bytes)) {
    case PlistPrescan::ZeroInKey:
      log("plist: cannot parse %s (a key holds a zero byte)", sourceName.c_str());
      return std::nullopt;
    case PlistPrescan::Overlapping:
      log("plist: cannot parse %s (its objects overlap)", sourceName.c_str());
      return std::nullopt;
    case PlistPrescan::TooDeep:
      logTooDeep(sourceName);
      return std::nullopt;
    case PlistPrescan::Clean:
      break;
  }
  plist_t raw = nullptr;
  plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &raw);
  PlistPtr root(raw);
  if (!root) {
    log("plist: cannot parse %s", sourceName.c_str());
    return std::nullopt;
  }
  std::optional<Value> value = fromNode(root.get(), 1);
  // Depth is the only reason fromNode() answers nothing, so this message fits every failure here.
  if (!value) logTooDeep(sourceName);
  return value;
}

// The path is used as given, not resolved against the resource root. An empty file reads
// successfully and is then refused by parsePlist().
std::optional<Value> readPlistFile(const std::string& path) {
  std::optional<std::string> bytes = readWholeFile(path);
  if (!bytes) {
    log("plist: cannot read %s", path.c_str());
    return std::nullopt;
  }
  return parsePlist(*bytes, path);
}

std::string writePlistXml(const Value& value) {
  // toNode() may answer null for a null Value, which would leave nothing to print, so an empty
  // dictionary takes its place at the root.
  PlistPtr root(value.isNull() ? plist_new_dict() : toNode(value));
  char* xml = nullptr;
  uint32_t length = 0;
  plist_to_xml(root.get(), &xml, &length);
  // The text is copied before the library's buffer is released. When no XML was produced the
  // answer is an empty string, and nothing is logged.
  std::string text = xml ? std::string(xml, length) : std::string();
  if (xml) plist_to_xml_free(xml);
  return text;
}

}  // namespace engine
