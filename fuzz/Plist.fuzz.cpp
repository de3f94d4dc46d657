// Property lists, XML or binary, as the engine reads every data file: the parser, every reader of
// the values it answers, and the writer, whose output must read back as what was written.
#include "engine/data/Plist.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/data/Value.h"
#include "fuzz/FuzzSupport.h"

namespace {

using engine::Value;

// Reads a value every way a data file's reader might; the answers are discarded, what matters is
// that none of them misbehaves. Walks with an explicit stack: a hostile file may nest deeply.
void readEveryWay(const Value& root) {
  std::vector<const Value*> pending{&root};
  while (!pending.empty()) {
    const Value* value = pending.back();
    pending.pop_back();
    (void)value->asInt();
    (void)value->asDouble();
    (void)value->asFloat();
    (void)value->asBool();
    (void)value->asString();
    (void)value->size();
    (void)value->at(0);
    (void)(*value)["name"];
    for (const Value& item : value->asArray()) pending.push_back(&item);
    for (const auto& entry : value->asDict()) {
      if (!value->has(entry.first)) fuzz_support::fail("a key read back is not found");
      pending.push_back(&entry.second);
    }
  }
}

// Values whose XML form is exact: no reals (printed with limited digits), text of printable
// ASCII only (XML cannot hold most control bytes, and data blobs read as text).
bool writesExactly(const Value& root) {
  std::vector<const Value*> pending{&root};
  auto plainText = [](const std::string& text) {
    for (unsigned char c : text) {
      if (c < 0x20 || c > 0x7e) return false;
    }
    return true;
  };
  while (!pending.empty()) {
    const Value* value = pending.back();
    pending.pop_back();
    if (value->isReal() || value->isNull()) return false;
    if (value->isString() && !plainText(value->asString())) return false;
    for (const Value& item : value->asArray()) pending.push_back(&item);
    for (const auto& entry : value->asDict()) {
      if (!plainText(entry.first)) return false;
      pending.push_back(&entry.second);
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::silenceLog();
  const std::optional<Value> parsed = engine::parsePlist(fuzz_support::bytesOf(data, size), "fuzz");
  if (!parsed) return 0;
  readEveryWay(*parsed);

  const std::string xml = engine::writePlistXml(*parsed);
  const std::optional<Value> again = engine::parsePlist(xml, "fuzz (written)");
  if (writesExactly(*parsed)) {
    if (!again) fuzz_support::fail("written property list does not parse");
    if (*again != *parsed) fuzz_support::fail("written property list reads back differently");
  }
  return 0;
}
