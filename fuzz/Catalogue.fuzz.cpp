// The goods catalogue's body, read as the more-apps catalogue reads it, and the cache name each
// picture address gets: always 32 lower-case hex digits, whatever the address holds. A body with
// a zero byte is never one JSON text, so never a catalogue.
#include "Classes/plugins/ads/GoodsCatalogue.h"
#include "Classes/plugins/ads/Md5Hex.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::silenceLog();
  const std::string body = fuzz_support::bytesOf(data, size);
  const auto addresses = goods_catalogue::pictureAddresses(body);
  if (!addresses) return 0;
  if (body.find('\0') != std::string::npos) fuzz_support::fail("a body with a zero byte was taken");
  for (const std::string& address : *addresses) {
    if (!md5_hex::isDigest(md5_hex::of(address)))
      fuzz_support::fail("a cache name that is not a digest");
  }
  return 0;
}
