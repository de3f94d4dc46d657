// The banner's download message to the host, from three texts (the input split at its first two
// 0xFF bytes): whatever the texts hold, the message is one JSON object with exactly the members
// "appname", "downurl" and "apppackage", in that order, holding the texts byte for byte.
#include <rapidjson/document.h>

#include <string>

#include "Classes/plugins/ads/DownloadMessage.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input = fuzz_support::bytesOf(data, size);
  std::string parts[3];
  size_t start = 0;
  for (int i = 0; i < 2; ++i) {
    const size_t cut = input.find('\xFF', start);
    if (cut == std::string::npos) return 0;
    parts[i] = input.substr(start, cut - start);
    start = cut + 1;
  }
  parts[2] = input.substr(start);

  const std::string message = download_message::build(parts[0], parts[1], parts[2]);
  rapidjson::Document parsed;
  parsed.Parse(message.data(), message.size());
  if (parsed.HasParseError() || !parsed.IsObject()) fuzz_support::fail("not one JSON object");
  const char* const kNames[] = {"appname", "downurl", "apppackage"};
  if (parsed.MemberCount() != 3) fuzz_support::fail("members added or lost");
  int i = 0;
  for (auto member = parsed.MemberBegin(); member != parsed.MemberEnd(); ++member, ++i) {
    if (std::string(member->name.GetString()) != kNames[i]) fuzz_support::fail("a member moved");
    if (!member->value.IsString()) fuzz_support::fail("a member that is not a text");
    const std::string value(member->value.GetString(), member->value.GetStringLength());
    if (value != parts[i]) fuzz_support::fail("a text changed on its way to the host");
  }
  return 0;
}
