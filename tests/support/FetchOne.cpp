/*
 * Sends one request, blocks until its response is queued, then dispatches it and hands back the
 * copy its call-back took.
 */
#include "tests/support/FetchOne.h"

#include <gtest/gtest.h>

#include <utility>

namespace testing_support {

engine::HttpResponse fetchOne(engine::HttpRequest request, double waitSeconds) {
  engine::HttpResponse received;
  int calls = 0;
  request.callback = [&](const engine::HttpResponse& response) {
    received = response;
    ++calls;
  };
  engine::HttpClient& client = engine::HttpClient::instance();
  client.send(std::move(request));
  EXPECT_TRUE(client.waitForQueued(1, waitSeconds))
      << "no answer within " << waitSeconds << " s: a hang";
  // The call-back runs in here, so the count is checked only afterwards.
  client.dispatchResponses();
  EXPECT_EQ(calls, 1);
  return received;
}

}  // namespace testing_support
