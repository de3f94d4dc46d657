// One request through the engine's HTTP client, answered as the game would see it.
#pragma once

#include "engine/net/HttpClient.h"

namespace testing_support {

// Sends `request` (its call-back is replaced) and answers its one response, dispatched on this
// thread. Adds a test failure when no response is queued within `waitSeconds` (a hang) or the
// call-back does not run exactly once.
engine::HttpResponse fetchOne(engine::HttpRequest request, double waitSeconds);

}  // namespace testing_support
