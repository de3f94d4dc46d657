/*
 * Forwards event names to a static host method over JNI.
 */
#include "Classes/shell/VXUmeng.h"

#include "Classes/shell/JNItools.h"
#include "engine/jni/StaticMethod.h"

void sendUmengMsg(std::string message) {
  auto method = engine::jni::findStaticMethod(host_classes::kActivity, "sendMSG_UmengAnalytics",
                                              engine::jni::signature::kVoidString);
  if (!method) return;  // analytics stay silent when the host lacks them
  method->callVoidString(message);
}

void VXUmeng::event(const char* name) {
  // Building a std::string from a null pointer is undefined, so null becomes an empty message.
  sendUmengMsg(name ? name : "");
}
