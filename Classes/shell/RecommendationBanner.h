// The recommendation banner as a screen asks for it. The banner belongs to the feed's subsystem,
// which no screen may name, so the application hands the feed's placer in at launch
// (AppDelegate::connectScreenServices); until it has, no banner is placed.
#pragma once

namespace engine {
class Node;
}

// Places a banner on `parent` when the feed grants one; answers whether it did.
using RecommendationBannerPlacer = bool (*)(engine::Node* parent);

// Null takes the placer away again.
void setRecommendationBannerPlacer(RecommendationBannerPlacer placer);

// Asks the placer the application set; false without one.
bool placeRecommendationBanner(engine::Node* parent);
