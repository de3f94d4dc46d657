#include "Classes/plugins/ads/FeedJson.h"

#include <cstring>
#include <exception>
#include <memory>

#include "Classes/plugins/ads/JsonText.h"

namespace feed_json {
namespace {

// Nesting deeper than this fails the parse instead of exhausting the stack.
constexpr int kStackLimit = 256;

const Json::Value* member(const Json::Value& value, const char* name) {
  if (!value.isObject()) return nullptr;
  return value.find(name, name + std::strlen(name));
}

}  // namespace

std::optional<Json::Value> parse(const std::string& text) {
  if (json_text::holdsZeroByte(text) || !json_text::tokensAreStrict(text)) {
    return std::nullopt;
  }
  Json::CharReaderBuilder builder;
  // No comments, no trailing commas, nothing after the value, no special floats or single quotes.
  Json::CharReaderBuilder::strictMode(&builder.settings_);
  // Where the strict mode asks more than RFC 8259 does, or more than the feed always took: any
  // value may be the root, a name may repeat (the last one counts), and a leading byte order mark
  // is passed over.
  builder["strictRoot"] = false;
  builder["rejectDupKeys"] = false;
  builder["skipBom"] = true;
  builder["stackLimit"] = kStackLimit;
  builder["collectComments"] = false;
  try {
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors)) return std::nullopt;
    return root;
  } catch (const std::exception&) {
    // The reader throws past its depth limit; that text is as unusable as a malformed one.
    return std::nullopt;
  }
}

std::vector<const Json::Value*> records(const Json::Value& root) {
  std::vector<const Json::Value*> out;
  const Json::Value* data = member(root, "data");
  const Json::Value* list = data ? member(*data, "resourceList") : nullptr;
  if (!list || !list->isArray()) return out;
  for (Json::ArrayIndex i = 0; i < list->size(); ++i) out.push_back(&(*list)[i]);
  return out;
}

int intMember(const Json::Value& record, const char* name) {
  const Json::Value* value = member(record, name);
  return value && value->isInt() ? value->asInt() : 0;
}

std::string textMember(const Json::Value& record, const char* name) {
  const Json::Value* value = member(record, name);
  return value && value->isString() ? value->asString() : std::string();
}

}  // namespace feed_json
