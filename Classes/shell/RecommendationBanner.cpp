#include "Classes/shell/RecommendationBanner.h"

namespace {

RecommendationBannerPlacer placer = nullptr;  // main thread only, like every screen

}  // namespace

void setRecommendationBannerPlacer(RecommendationBannerPlacer newPlacer) {
  placer = newPlacer;
}

bool placeRecommendationBanner(engine::Node* parent) {
  return placer && placer(parent);
}
