/*
 * Joins fixed paths to a root read from the environment at each call; an unset or empty variable
 * falls back to the compiled-in root.
 */
#include "Classes/plugins/ads/ServiceAddresses.h"

#include <cstdlib>

namespace service_addresses {

std::string serviceRoot() {
  const char* root = std::getenv(kRootVariable);
  std::string chosen = (root && root[0] != '\0') ? root : kServiceRoot;
  while (!chosen.empty() && chosen.back() == '/') chosen.pop_back();
  return chosen;
}

std::string feedListUrl() {
  return serviceRoot() + kFeedListPath;
}

std::string goodsInfoUrl() {
  return serviceRoot() + kGoodsInfoPath;
}

}  // namespace service_addresses
