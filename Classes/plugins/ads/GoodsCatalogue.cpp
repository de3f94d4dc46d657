#include "Classes/plugins/ads/GoodsCatalogue.h"

#include <rapidjson/document.h>

#include <cstring>

#include "Classes/plugins/ads/JsonText.h"

namespace goods_catalogue {

const char kNewGoodsGroup[] = "7:\xE6\x96\xB0\xE5\x93\x81\xE4\xB8\x8A\xE7\xBA\xBF";

namespace {

using Value = rapidjson::Value;

// The member, or null when the value is no object or lacks it (never the asserting operator[]).
const Value* member(const Value& object, const char* name, size_t length) {
  if (!object.IsObject()) return nullptr;
  auto it = object.FindMember(Value(rapidjson::StringRef(name, length)));
  return it == object.MemberEnd() ? nullptr : &it->value;
}

const Value* member(const Value& object, const char* name) {
  return member(object, name, std::strlen(name));
}

}  // namespace

std::optional<std::vector<std::string>> pictureAddresses(const std::string& body) {
  // RapidJSON's default flags are RFC 8259's rules, but it reads a zero byte as the end of its
  // input, even when given the length, so a good catalogue followed by a zero byte and anything
  // at all would parse.
  if (json_text::holdsZeroByte(body)) return std::nullopt;
  rapidjson::Document root;
  // Read as a zero-terminated text, as the service's answers always were: given the length,
  // RapidJSON would also start passing over a byte order mark.
  root.Parse<rapidjson::kParseIterativeFlag>(body.c_str());
  if (root.HasParseError()) return std::nullopt;

  const Value* code = member(root, "code");
  if (!code || !code->IsString() || std::strcmp(code->GetString(), "0") != 0 ||
      code->GetStringLength() != 1) {
    return std::nullopt;
  }
  const Value* obj = member(root, "obj");
  if (!obj || !obj->IsObject()) return std::nullopt;
  const Value* group = member(*obj, kNewGoodsGroup, sizeof(kNewGoodsGroup) - 1);
  if (!group || !group->IsArray()) return std::nullopt;

  std::vector<std::string> addresses;
  for (const Value& element : group->GetArray()) {
    const Value* path = member(element, "image_path");
    if (!path || !path->IsString()) continue;
    addresses.emplace_back(path->GetString(), path->GetStringLength());
  }
  return addresses;
}

}  // namespace goods_catalogue
