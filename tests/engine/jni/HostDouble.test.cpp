// The host double behind the lookup seam: what game tests rely on when they read host calls.
#include "tests/support/HostDouble.h"

#include <gtest/gtest.h>

#include "engine/jni/StaticMethod.h"

namespace {

using engine::jni::findStaticMethod;
using testing_support::HostCall;
using testing_support::HostDouble;

constexpr const char* kActivity = HostDouble::kActivity;
constexpr const char* kTools = HostDouble::kTools;

TEST(HostDouble, AnswersLookupsLikeTheRealHostAndRecordsEveryCallAndLookup) {
  HostDouble host;
  findStaticMethod(kActivity, "sendMSG_PlayVedio", "()V")->callVoid();
  findStaticMethod(kActivity, "sendMSG_PlayVedio", "(I)V")->callVoidInt(1);
  findStaticMethod(kActivity, "sendMSG_PlayEffect", "(Ljava/lang/String;)V")
      ->callVoidString("ListenGame/mp3/s23intro.ogg");
  EXPECT_FALSE(findStaticMethod(kTools, "isAppInstalled", "(Ljava/lang/String;)Z")
                   ->callBooleanString("com.example.app"));
  // Wrong class, wrong signature, unknown name: all fail as they would against the host app.
  EXPECT_EQ(findStaticMethod(kActivity, "isAppInstalled", "(Ljava/lang/String;)Z"), nullptr);
  EXPECT_EQ(findStaticMethod(kActivity, "sendMSG_stopEffect", "(I)V"), nullptr);
  EXPECT_EQ(findStaticMethod(kActivity, "sendMSG_unknown", "()V"), nullptr);

  EXPECT_EQ(
      host.calls(),
      (std::vector<HostCall>{
          {kActivity, "sendMSG_PlayVedio", "()V", std::nullopt, std::nullopt},
          {kActivity, "sendMSG_PlayVedio", "(I)V", 1, std::nullopt},
          {kActivity, "sendMSG_PlayEffect", "(Ljava/lang/String;)V", std::nullopt,
           "ListenGame/mp3/s23intro.ogg"},
          {kTools, "isAppInstalled", "(Ljava/lang/String;)Z", std::nullopt, "com.example.app"},
      }));
  ASSERT_EQ(host.lookups().size(), 7u);
  EXPECT_TRUE(host.lookups()[3].found);
  EXPECT_FALSE(host.lookups()[4].found);
  EXPECT_EQ(host.lookups()[4].classPath, kActivity);
  EXPECT_EQ(host.callsNamed("sendMSG_PlayVedio").size(), 2u);
}

TEST(HostDouble, RemovedMethodsAndBooleanAnswersAndRestoringTheRealLookup) {
  {
    HostDouble host;
    host.removeMethod(kActivity, "sendMSG_stopEffect", "()V");
    EXPECT_EQ(findStaticMethod(kActivity, "sendMSG_stopEffect", "()V"), nullptr);
    EXPECT_NE(findStaticMethod(kActivity, "sendMSG_toMore", "()V"), nullptr);

    auto network = findStaticMethod(kActivity, "isNetWorkOk", "()Z");
    EXPECT_FALSE(network->callBoolean());
    host.setBooleanResult("isNetWorkOk", true);
    EXPECT_TRUE(network->callBoolean());

    host.clear();
    EXPECT_TRUE(host.calls().empty());
    EXPECT_TRUE(host.lookups().empty());
  }
  // The real lookup is back: no VM here, or at least none with the host's classes.
  EXPECT_EQ(findStaticMethod(kActivity, "sendMSG_toMore", "()V"), nullptr);
}

}  // namespace
