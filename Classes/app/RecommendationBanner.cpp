/*
 * Places the feed's banner under a given parent through the shared PublicADS object.
 */
#include "Classes/shell/RecommendationBanner.h"

#include "Classes/plugins/ads/PublicADS.h"

bool placeRecommendationBanner(engine::Node* parent) {
  return PublicADS::sharedPublicADS()->setADsShow(parent);
}
