// The recommendation service's list, read as the feed reads it: the JSON reader, the records and
// every member the feed takes from each of them.
#include "Classes/plugins/ads/FeedJson.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::silenceLog();
  const std::optional<Json::Value> root = feed_json::parse(fuzz_support::bytesOf(data, size));
  if (!root) return 0;
  for (const Json::Value* record : feed_json::records(*root)) {
    if (!record) fuzz_support::fail("a record that is not there");
    (void)feed_json::intMember(*record, "displayOrder");
    for (const char* name : {"original", "action", "title", "subtitle"}) {
      (void)feed_json::textMember(*record, name).size();
    }
  }
  return 0;
}
