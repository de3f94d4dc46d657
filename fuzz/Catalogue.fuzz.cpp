// The goods catalogue's body, read as the more-apps catalogue reads it, and the cache name each
// picture address gets: always 32 lower-case hex digits, whatever the address holds.
#include "Classes/plugins/ads/GoodsCatalogue.h"
#include "Classes/plugins/ads/Md5Hex.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::silenceLog();
  const auto addresses = goods_catalogue::pictureAddresses(fuzz_support::bytesOf(data, size));
  if (!addresses) return 0;
  for (const std::string& address : *addresses) {
    if (!md5_hex::isDigest(md5_hex::of(address)))
      fuzz_support::fail("a cache name that is not a digest");
  }
  return 0;
}
