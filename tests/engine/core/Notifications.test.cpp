// Notifications: observers hear the names they asked for, in order of adding; removal takes
// effect at once, also in the middle of a post; the record of posts stays one count per name.
#include "engine/core/Notifications.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class NotificationsTest : public ::testing::Test {
 protected:
  engine::NotificationCenter& center = engine::NotificationCenter::instance();
  std::vector<std::string> heard;
  int ownerA = 0, ownerB = 0, ownerC = 0;  // their addresses tell the owners apart

  // The centre is shared by the whole process, so observers and counts left by other tests have to
  // go before the first post. The reset afterwards also drops call-backs that point into this
  // fixture.
  void SetUp() override { center.reset(); }
  void TearDown() override { center.reset(); }
};

TEST_F(NotificationsTest, ObserversOfTheNameHearItInOrderOfAdding) {
  center.addObserver(&ownerA, "ping", [this] { heard.push_back("a"); });
  center.addObserver(&ownerB, "other", [this] { heard.push_back("b"); });
  center.addObserver(&ownerC, "ping", [this] { heard.push_back("c"); });
  center.post("ping");
  EXPECT_EQ(heard, (std::vector<std::string>{"a", "c"}));
}

TEST_F(NotificationsTest, AnObserverRemovedDuringAPostHearsNoMoreOfIt) {
  center.addObserver(&ownerA, "ping", [this] {
    heard.push_back("a");
    // The second owner comes later in the order, so it is still waiting for this very post when it
    // is removed. A post working from an unchecked copy of the list would call it anyway.
    center.removeObserver(&ownerB);
  });
  center.addObserver(&ownerB, "ping", [this] { heard.push_back("b"); });
  center.addObserver(&ownerC, "ping", [this] { heard.push_back("c"); });
  center.post("ping");
  EXPECT_EQ(heard, (std::vector<std::string>{"a", "c"}));
}

TEST_F(NotificationsTest, AnObserverMayRemoveItselfAndOneAddedDuringAPostWaitsForTheNext) {
  center.addObserver(&ownerA, "ping", [this] {
    heard.push_back("a");
    center.removeObserver(&ownerA);
    // Runs after the call-back has removed itself and still uses its captured pointer, so the
    // centre must keep a running call-back alive until it returns.
    center.addObserver(&ownerB, "ping", [this] { heard.push_back("b"); });
  });
  center.post("ping");
  EXPECT_EQ(heard, (std::vector<std::string>{"a"}));
  center.post("ping");
  EXPECT_EQ(heard, (std::vector<std::string>{"a", "b"}));
}

TEST_F(NotificationsTest, PostsAreCountedPerNameWithoutKeepingEachPost) {
  for (int i = 0; i < 100000; ++i) center.post("event_come_to_foreground");
  center.post("other");
  EXPECT_EQ(center.postedCount("event_come_to_foreground"), 100000u);
  EXPECT_EQ(center.postedCount("other"), 1u);
  // Asking about an unknown name must not create a record for it. The size check that follows
  // would see 3 instead of 2.
  EXPECT_EQ(center.postedCount("never"), 0u);
  EXPECT_EQ(center.postRecordSize(), 2u) << "one record per name, not one per post";
  center.reset();
  EXPECT_EQ(center.postedCount("other"), 0u);
}

}  // namespace
