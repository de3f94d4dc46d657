// Reading the recommendation service's list, which is untrusted: a text that is not one JSON text
// by RFC 8259 (comments, trailing commas, "+1" or "01", raw control characters in strings,
// anything after the value, a zero byte anywhere), or is nested past the reader's depth limit,
// reads as nothing; a member that is missing or of the wrong type reads as 0 or as empty text.
// Nothing here throws.
#pragma once

#include <json/json.h>

#include <optional>
#include <string>
#include <vector>

namespace feed_json {

// The parsed text, or nothing when it is not JSON. The text is the whole body, zero bytes and all.
std::optional<Json::Value> parse(const std::string& text);

// The elements of "data"."resourceList" in order; empty when a step is missing or of another type.
std::vector<const Json::Value*> records(const Json::Value& root);

// The member as an integer; 0 when it is missing or not an integer (a text "1" included).
int intMember(const Json::Value& record, const char* name);
// The member's text; empty when it is missing or not a text.
std::string textMember(const Json::Value& record, const char* name);

}  // namespace feed_json
