// Static Java methods of the host, found by class path, name and signature.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine::jni {

// The JNI signatures of StaticMethod's five call shapes.
namespace signature {
constexpr const char* kVoid = "()V";
constexpr const char* kVoidInt = "(I)V";
constexpr const char* kVoidString = "(Ljava/lang/String;)V";
constexpr const char* kBooleanString = "(Ljava/lang/String;)Z";
constexpr const char* kBoolean = "()Z";
}  // namespace signature

// One found static method. Each call checks for a Java exception afterwards; one that was thrown
// is logged ("jni: exception in <name>: ...") and cleared, and a boolean call then answers false.
// Calling with a shape that does not match the signature it was found with logs and does nothing.
// Use it on the thread that runs the engine; it holds no JNIEnv of its own.
class StaticMethod {
 public:
  virtual ~StaticMethod() = default;
  virtual void callVoid() = 0;                                  // "()V"
  virtual void callVoidInt(int value) = 0;                      // "(I)V"
  virtual void callVoidString(const std::string& utf8) = 0;     // "(Ljava/lang/String;)V"
  virtual bool callBooleanString(const std::string& utf8) = 0;  // "(Ljava/lang/String;)Z"
  virtual bool callBoolean() = 0;                               // "()Z"
};

// classPath uses slashes ("com/vexmora/nativetools/AndroidToolsForNative"). Looks up anew on
// every call. nullptr when there is no VM, or the class or method is not there; the Java error
// that caused it is cleared and nothing is logged (callers write their own line).
std::unique_ptr<StaticMethod> findStaticMethod(const char* classPath, const char* name,
                                               const char* signature);

// The seam below findStaticMethod: tests install a host double. An empty function restores the
// real JNI lookup. Safe from any thread; a lookup already running finishes with the old function.
using MethodLookup = std::function<std::unique_ptr<StaticMethod>(
    const char* classPath, const char* name, const char* signature)>;
void setMethodLookup(MethodLookup lookup);

// One look-up or call of a host method, as a recording hears it.
struct HostCallNote {
  std::string classPath;
  std::string name;
  std::string signature;
  bool found = true;  // false: the look-up failed, nothing was called
  std::optional<int> intArg;
  std::optional<std::string> stringArg;
  std::optional<bool> answer;  // what a boolean method answered
};
// Hears every failed look-up and every call made on a found method, after it returns, on the
// calling thread, whichever lookup is installed. Empty stops it.
void setCallObserver(std::function<void(const HostCallNote&)> observer);

}  // namespace engine::jni
