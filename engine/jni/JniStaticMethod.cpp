// Host calls over real JNI. Every JNI call that can throw is followed by an exception check, so
// no Java exception outlives the bridge call that caused it (a pending exception would poison
// the next JNI call, and -Xcheck:jni aborts on it).
#include <jni.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/jni/HostLookup.h"
#include "engine/jni/JavaEnv.h"
#include "engine/jni/Utf16.h"

namespace engine::jni {
namespace {

using signature::kBoolean;
using signature::kBooleanString;
using signature::kVoid;
using signature::kVoidInt;
using signature::kVoidString;

// Throwable.toString() of the exception, or "" when even that fails.
std::string describeThrowable(JNIEnv* env, jthrowable thrown) {
  std::string text;
  jclass objectClass = env->FindClass("java/lang/Object");
  if (objectClass == nullptr) {
    env->ExceptionClear();
    return text;
  }
  jmethodID toString = env->GetMethodID(objectClass, "toString", "()Ljava/lang/String;");
  env->DeleteLocalRef(objectClass);
  if (toString == nullptr) {
    env->ExceptionClear();
    return text;
  }
  auto description = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
  if (env->ExceptionCheck()) {
    env->ExceptionClear();
  } else if (description != nullptr) {
    if (const char* chars = env->GetStringUTFChars(description, nullptr)) {
      text = chars;
      env->ReleaseStringUTFChars(description, chars);
    } else {
      env->ExceptionClear();
    }
  }
  if (description != nullptr) env->DeleteLocalRef(description);
  return text;
}

// Logs and clears a pending exception; true when there was one.
bool clearPendingException(JNIEnv* env, const std::string& context) {
  if (!env->ExceptionCheck()) return false;
  jthrowable thrown = env->ExceptionOccurred();
  env->ExceptionClear();
  std::string description = thrown != nullptr ? describeThrowable(env, thrown) : std::string();
  if (thrown != nullptr) env->DeleteLocalRef(thrown);
  if (description.empty()) {
    engine::log("jni: exception in %s", context.c_str());
  } else {
    engine::log("jni: exception in %s: %s", context.c_str(), description.c_str());
  }
  return true;
}

class JniStaticMethod final : public StaticMethod {
 public:
  JniStaticMethod(jclass globalClass, jmethodID method, std::string name, std::string signature)
      : class_(globalClass),
        method_(method),
        name_(std::move(name)),
        signature_(std::move(signature)) {}

  ~JniStaticMethod() override {
    if (JNIEnv* env = currentEnv()) env->DeleteGlobalRef(class_);
  }

  JniStaticMethod(const JniStaticMethod&) = delete;
  JniStaticMethod& operator=(const JniStaticMethod&) = delete;

  void callVoid() override {
    if (JNIEnv* env = envFor(kVoid)) {
      env->CallStaticVoidMethod(class_, method_);
      clearPendingException(env, name_);
    }
  }

  void callVoidInt(int value) override {
    if (JNIEnv* env = envFor(kVoidInt)) {
      env->CallStaticVoidMethod(class_, method_, static_cast<jint>(value));
      clearPendingException(env, name_);
    }
  }

  void callVoidString(const std::string& utf8) override {
    JNIEnv* env = envFor(kVoidString);
    if (env == nullptr) return;
    jstring text = newJavaString(env, utf8);
    if (text == nullptr) return;
    env->CallStaticVoidMethod(class_, method_, text);
    clearPendingException(env, name_);
    env->DeleteLocalRef(text);
  }

  bool callBooleanString(const std::string& utf8) override {
    JNIEnv* env = envFor(kBooleanString);
    if (env == nullptr) return false;
    jstring text = newJavaString(env, utf8);
    if (text == nullptr) return false;
    jboolean result = env->CallStaticBooleanMethod(class_, method_, text);
    bool threw = clearPendingException(env, name_);
    env->DeleteLocalRef(text);
    return !threw && result != JNI_FALSE;
  }

  bool callBoolean() override {
    JNIEnv* env = envFor(kBoolean);
    if (env == nullptr) return false;
    jboolean result = env->CallStaticBooleanMethod(class_, method_);
    bool threw = clearPendingException(env, name_);
    return !threw && result != JNI_FALSE;
  }

 private:
  // The current thread's env, or nullptr (with a log line) when the call cannot be made.
  // A mismatched shape would be undefined behaviour in JNI, so it is refused here.
  JNIEnv* envFor(const char* callShape) const {
    if (signature_ != callShape) {
      engine::log("jni: %s%s called as %s", name_.c_str(), signature_.c_str(), callShape);
      return nullptr;
    }
    JNIEnv* env = currentEnv();
    if (env == nullptr) engine::log("jni: no Java VM to call %s", name_.c_str());
    return env;
  }

  jstring newJavaString(JNIEnv* env, const std::string& utf8) const {
    std::u16string utf16 = utf8ToUtf16(utf8);
    jstring text = env->NewString(reinterpret_cast<const jchar*>(utf16.data()),
                                  static_cast<jsize>(utf16.size()));
    if (text == nullptr) clearPendingException(env, name_ + " (argument string)");
    return text;
  }

  jclass class_;  // global reference, so the object may outlive the native frame it was made in
  jmethodID method_;
  std::string name_;
  std::string signature_;
};

}  // namespace

std::unique_ptr<StaticMethod> findHostStaticMethod(const char* classPath, const char* name,
                                                   const char* signature) {
  JNIEnv* env = currentEnv();
  if (env == nullptr) return nullptr;
  // Someone else's native code may have left an exception behind; JNI forbids calling on with it.
  if (env->ExceptionCheck()) {
    clearPendingException(env, std::string("native code before looking up ") + name);
  }

  jclass localClass = env->FindClass(classPath);
  if (localClass == nullptr) {
    env->ExceptionClear();
    return nullptr;
  }
  jmethodID method = env->GetStaticMethodID(localClass, name, signature);
  if (method == nullptr) {
    env->ExceptionClear();
    env->DeleteLocalRef(localClass);
    return nullptr;
  }
  auto globalClass = static_cast<jclass>(env->NewGlobalRef(localClass));
  env->DeleteLocalRef(localClass);
  if (globalClass == nullptr) {
    env->ExceptionClear();
    return nullptr;
  }
  return std::make_unique<JniStaticMethod>(globalClass, method, name, signature);
}

}  // namespace engine::jni
