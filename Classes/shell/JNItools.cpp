/*
 * Forwards native calls to static Java methods: each function looks its method up by class, name
 * and signature, then calls it only if the lookup succeeded. The signature has to match the Java
 * side exactly, as it takes part in the lookup.
 */
#include "Classes/shell/JNItools.h"

#include "engine/core/Log.h"
#include "engine/jni/StaticMethod.h"

namespace {

constexpr const char* kMissingLine =
    "jni:\u6b64\u65b9\u6cd5\u4e0d\u5b58\u5728";                      // jni:此方法不存在
constexpr const char* kNotRunLine = "jni:\u6ca1\u6709\u6267\u884c";  // jni:没有执行
// The blank after "java" is followed by U+05B4, which the host's log readers expect as is.
constexpr const char* kFinishedLine =
    "jni:jni-java \u05b4\u6267\u884c\u5b8c\u6bd5\uff01";  // 执行完毕！

// Turns a null text into an empty one, so the string calls below never pass null on.
const char* orEmpty(const char* text) {
  return text ? text : "";
}

}  // namespace

void JNItools::callJavaStaticVoidMathod(const char* methodName) {
  auto method = engine::jni::findStaticMethod(host_classes::kActivity, methodName,
                                              engine::jni::signature::kVoid);
  if (!method) {
    engine::log("%s", kMissingLine);
    return;
  }
  method->callVoid();
}

// The signature keeps overloads apart: "sendMSG_PlayVedio" is called both with a number, here, and
// without one through callJavaStaticVoidMathod.
void JNItools::callJavaStaticIntegerMathod(const char* methodName, int value) {
  auto method = engine::jni::findStaticMethod(host_classes::kActivity, methodName,
                                              engine::jni::signature::kVoidInt);
  if (!method) {
    engine::log("%s", kNotRunLine);
  } else {
    method->callVoidInt(value);
  }
  engine::log("%s", kFinishedLine);
}

void JNItools::callJavaStaticStringMathod(const char* methodName, const char* text) {
  auto method = engine::jni::findStaticMethod(host_classes::kActivity, methodName,
                                              engine::jni::signature::kVoidString);
  if (!method) {
    engine::log("%s", kMissingLine);
    return;
  }
  method->callVoidString(orEmpty(text));
}

bool JNItools::callJavaStaticStringMathodgetbool(const char* methodName, const char* text) {
  // Looks in the tools class, unlike the other calls, which go to the activity.
  auto method = engine::jni::findStaticMethod(host_classes::kTools, methodName,
                                              engine::jni::signature::kBooleanString);
  if (!method) {
    engine::log("%s", kMissingLine);
    // False can therefore mean either a missing method or a real answer of the host; only the log
    // tells them apart.
    return false;
  }
  return method->callBooleanString(orEmpty(text));
}

bool JNItools::callJavaStaticGetbool(const char* methodName) {
  auto method = engine::jni::findStaticMethod(host_classes::kActivity, methodName,
                                              engine::jni::signature::kBoolean);
  if (!method) {
    engine::log("%s", kMissingLine);
    return false;
  }
  return method->callBoolean();
}

void JNItools::callJavaPaseKeyBack() {
  callJavaStaticVoidMathod("sendMSG_ColoseAPPDialog");
}
