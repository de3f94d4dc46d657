// Static calls of the host's static Java methods by name and signature. Every call looks the
// method up anew; a failed lookup writes a log line and does nothing (booleans answer false).
#pragma once

class JNItools {
 public:
  static void callJavaStaticVoidMathod(const char* methodName);                // "()V"
  static void callJavaStaticIntegerMathod(const char* methodName, int value);  // "(I)V"
  static void callJavaStaticStringMathod(const char* methodName,
                                         const char* text);  // "(Ljava/lang/String;)V"
  // On the tools class: "(Ljava/lang/String;)Z".
  static bool callJavaStaticStringMathodgetbool(const char* methodName, const char* text);
  static bool callJavaStaticGetbool(const char* methodName);  // "()Z"
  // The host's close-app dialog.
  static void callJavaPaseKeyBack();
};

// Host class paths, as the JNI lookup takes them.
namespace host_classes {
constexpr const char* kActivity = "com/vexmora/english/Brindo/ZorbelGameActivity";
constexpr const char* kTools = "com/vexmora/nativetools/AndroidToolsForNative";
}  // namespace host_classes
