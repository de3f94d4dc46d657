// The recommendation service's list, read as the feed reads it: the JSON reader, the records and
// every member the feed takes from each of them. What the reader takes must be one JSON text:
// RapidJSON's strict reader is the referee, with the zero byte it would read as the end checked
// apart. Its one refusal that is no rule of RFC 8259 is a number past a double's range ("0E111122"
// is JSON; a reader may limit its numbers), which the feed takes and the referee lets pass.
#include <rapidjson/document.h>

#include "Classes/plugins/ads/FeedJson.h"
#include "fuzz/FuzzSupport.h"

namespace {

bool refereeTakes(const std::string& text) {
  if (text.find('\0') != std::string::npos) return false;
  rapidjson::Document document;
  // Given the length, it passes over a leading byte order mark, as the feed does.
  document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
  return !document.HasParseError() ||
         document.GetParseError() == rapidjson::kParseErrorNumberTooBig;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::silenceLog();
  const std::string text = fuzz_support::bytesOf(data, size);
  const std::optional<Json::Value> root = feed_json::parse(text);
  if (!root) return 0;
  if (!refereeTakes(text)) fuzz_support::fail("a list that is not one JSON text was taken");
  for (const Json::Value* record : feed_json::records(*root)) {
    if (!record) fuzz_support::fail("a record that is not there");
    (void)feed_json::intMember(*record, "displayOrder");
    for (const char* name : {"original", "action", "title", "subtitle"}) {
      (void)feed_json::textMember(*record, name).size();
    }
  }
  return 0;
}
