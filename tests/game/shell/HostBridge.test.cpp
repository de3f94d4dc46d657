// The host bridge against the host double: which host method each call reaches, and what a host
// build without it costs.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Classes/shell/JNItools.h"
#include "Classes/shell/VXUmeng.h"
#include "tests/support/HostDouble.h"
#include "tests/support/LogCapture.h"

namespace {

using testing_support::HostCall;
using testing_support::HostDouble;

constexpr const char* kVoid = "()V";
constexpr const char* kInt = "(I)V";
constexpr const char* kString = "(Ljava/lang/String;)V";
constexpr const char* kStringToBool = "(Ljava/lang/String;)Z";
constexpr const char* kBool = "()Z";

// The text says "this method does not exist"; kNotRun says "not executed". Both are compared as
// exact log lines.
constexpr const char* kMissing = "jni:此方法不存在";
constexpr const char* kNotRun = "jni:没有执行";
// The blank after "java" is followed by the combining mark U+05B4, then by 执.
constexpr const char* kFinished = "jni:jni-java \u05b4执行完毕！";

// One row drives both table tests, once with the host method present and once with it removed.
struct BridgeCall {
  const char* name;
  // Answers the boolean for the two questions, nothing for the others.
  std::function<std::optional<bool>()> call;
  // The whole expected call: class path, method name, signature, then the integer and string
  // arguments, std::nullopt where the call passes none.
  HostCall reaches;
  std::vector<std::string> logOnSuccess;
  // The integer call logs kFinished in both cases and puts kNotRun before it on failure, so
  // kFinished alone does not tell that the host was reached.
  std::vector<std::string> logOnFailure;
};

std::vector<BridgeCall> bridgeCalls() {
  // Wraps a call without a result so that it fits BridgeCall::call and returns an empty optional.
  // The inner lambda copies `f`, as it outlives this function inside the returned table.
  auto none = [](std::function<void()> f) {
    return [f] {
      f();
      return std::optional<bool>();
    };
  };
  return {
      {"void",
       none([] { JNItools::callJavaStaticVoidMathod("sendMSG_toMore"); }),
       {HostDouble::kActivity, "sendMSG_toMore", kVoid, std::nullopt, std::nullopt},
       {},
       {kMissing}},
      {"integer",
       none([] { JNItools::callJavaStaticIntegerMathod("sendMSG_PlayVedio", 7); }),
       {HostDouble::kActivity, "sendMSG_PlayVedio", kInt, 7, std::nullopt},
       {kFinished},
       {kNotRun, kFinished}},
      {"string",
       none([] {
         JNItools::callJavaStaticStringMathod("sendMSG_PlayEffect", "ListenGame/mp3/s23intro.ogg");
       }),
       {HostDouble::kActivity, "sendMSG_PlayEffect", kString, std::nullopt,
        "ListenGame/mp3/s23intro.ogg"},
       {},
       {kMissing}},
      {"string to boolean",
       [] {
         // The explicit optional holds a value even when the answer is false, which keeps
         // "answered false" apart from "answers nothing".
         return std::optional<bool>(
             JNItools::callJavaStaticStringMathodgetbool("isAppInstalled", "com.example.game"));
       },
       {HostDouble::kTools, "isAppInstalled", kStringToBool, std::nullopt, "com.example.game"},
       {},
       {kMissing}},
      {"boolean",
       [] { return std::optional<bool>(JNItools::callJavaStaticGetbool("isNetWorkOk")); },
       {HostDouble::kActivity, "isNetWorkOk", kBool, std::nullopt, std::nullopt},
       {},
       {kMissing}},
      {"close dialog",
       none([] { JNItools::callJavaPaseKeyBack(); }),
       {HostDouble::kActivity, "sendMSG_ColoseAPPDialog", kVoid, std::nullopt, std::nullopt},
       {},
       {kMissing}},
  };
}

TEST(JNItools, EachCallReachesItsHostMethodWithItsClassAndSignature) {
  for (const BridgeCall& row : bridgeCalls()) {
    SCOPED_TRACE(row.name);
    // A fresh host and log capture for each row, so that calls and lines from one row cannot count
    // in the next.
    HostDouble host;
    testing_support::LogCapture logs;
    host.setBooleanResult(row.reaches.name, true);
    const std::optional<bool> answer = row.call();
    EXPECT_EQ(host.calls(), std::vector<HostCall>{row.reaches});
    // Tests whether there is an answer, not what it is; a false answer still enters and fails the
    // check inside.
    if (answer) {
      EXPECT_TRUE(*answer) << "the host's answer comes back";
    }
    EXPECT_EQ(logs.lines(), row.logOnSuccess);
  }
}

TEST(JNItools, AMissingMethodCostsItsLogLinesAndQuestionsAnswerFalse) {
  for (const BridgeCall& row : bridgeCalls()) {
    SCOPED_TRACE(row.name);
    HostDouble host;
    testing_support::LogCapture logs;
    // The answer is set to true before the method goes, so the false below can only come from the
    // bridge's handling of the missing method.
    host.setBooleanResult(row.reaches.name, true);
    host.removeMethod(row.reaches.classPath, row.reaches.name, row.reaches.signature);
    const std::optional<bool> answer = row.call();
    EXPECT_TRUE(host.calls().empty());
    if (answer) {
      EXPECT_FALSE(*answer);
    }
    EXPECT_EQ(logs.lines(), row.logOnFailure);
  }
}

TEST(JNItools, AHostAnswerOfFalseStaysFalse) {
  HostDouble host;
  host.setBooleanResult("isAppInstalled", false);
  host.setBooleanResult("isNetWorkOk", false);
  EXPECT_FALSE(JNItools::callJavaStaticStringMathodgetbool("isAppInstalled", "com.example.game"));
  EXPECT_FALSE(JNItools::callJavaStaticGetbool("isNetWorkOk"));
  // Two recorded calls show that both false answers came from the host and not from a failed
  // look-up, which would also give false.
  EXPECT_EQ(host.calls().size(), 2u);
}

TEST(VXUmeng, EventSendsItsNameAndStaysSilentWhenTheHostLacksAnalytics) {
  {
    HostDouble host;
    VXUmeng::event("listen");
    HostCall sent{HostDouble::kActivity, "sendMSG_UmengAnalytics", kString, std::nullopt, "listen"};
    EXPECT_EQ(host.calls(), std::vector<HostCall>{sent});
  }
  {
    HostDouble host;
    testing_support::LogCapture logs;
    host.removeMethod(HostDouble::kActivity, "sendMSG_UmengAnalytics", kString);
    VXUmeng::event("listen");
    EXPECT_TRUE(host.calls().empty());
    // The plain string call logs kMissing in the same situation; an analytics event must leave no
    // line at all.
    EXPECT_TRUE(logs.lines().empty());
  }
}

}  // namespace
