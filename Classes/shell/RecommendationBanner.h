// The recommendation banner as a screen asks for it. The application (Classes/app) defines it over
// the feed, so screens reach the feed's subsystem only through this call.
#pragma once

namespace engine {
class Node;
}

// Places the feed's banner on `parent` when the feed grants one; answers whether it did.
bool placeRecommendationBanner(engine::Node* parent);
