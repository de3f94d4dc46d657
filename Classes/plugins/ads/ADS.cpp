/*
 * Creates auto-released records and reads their optional texts by reference, an unset one as a
 * shared empty string.
 */
#include "Classes/plugins/ads/ADS.h"

ADS* ADS::create() {
  return engine::createAutoreleased<ADS>();
}

const std::string& ADS::textOf(const std::optional<std::string>& field) {
  static const std::string kEmpty;
  return field ? *field : kEmpty;
}
