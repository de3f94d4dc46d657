// Host calls in the browser, where there is no Java VM: a static method of the host is a function
// of the page's script host (Module.oppositesHost), found by the same class path, name and
// signature, and called with the same argument. As over JNI, a method the host lacks is not found,
// and one that throws is logged and answers false.
#include <emscripten.h>
#include <emscripten/threading.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/jni/HostLookup.h"

namespace engine::jni {
namespace {

// clang-format off
EM_JS(int, page_host_has, (const char* classPath, const char* name, const char* signature), {
  const host = Module.oppositesHost;
  return host && host.has(UTF8ToString(classPath), UTF8ToString(name), UTF8ToString(signature))
      ? 1 : 0;
});

// 0 or 1: the method's answer (0 for a void method); 2: it threw.
EM_JS(int, page_host_call, (const char* classPath, const char* name, const char* signature,
                            int value, const char* text), {
  const path = UTF8ToString(classPath);
  const method = UTF8ToString(name);
  const shape = UTF8ToString(signature);
  try {
    const answer = Module.oppositesHost.call(path, method, shape, value,
                                             text ? UTF8ToString(text) : null);
    return answer ? 1 : 0;
  } catch (error) {
    console.error("host method " + method + shape + " threw", error);
    return 2;
  }
});
// clang-format on

using signature::kBoolean;
using signature::kBooleanString;
using signature::kVoid;
using signature::kVoidInt;
using signature::kVoidString;

class PageStaticMethod final : public StaticMethod {
 public:
  PageStaticMethod(std::string classPath, std::string name, std::string signature)
      : classPath_(std::move(classPath)),
        name_(std::move(name)),
        signature_(std::move(signature)) {}

  void callVoid() override { call(kVoid, 0, nullptr); }
  void callVoidInt(int value) override { call(kVoidInt, value, nullptr); }
  void callVoidString(const std::string& utf8) override { call(kVoidString, 0, utf8.c_str()); }
  bool callBooleanString(const std::string& utf8) override {
    return call(kBooleanString, 0, utf8.c_str());
  }
  bool callBoolean() override { return call(kBoolean, 0, nullptr); }

 private:
  bool call(const char* callShape, int value, const char* text) {
    if (signature_ != callShape) {
      log("jni: %s%s called as %s", name_.c_str(), signature_.c_str(), callShape);
      return false;
    }
    const int answer =
        page_host_call(classPath_.c_str(), name_.c_str(), signature_.c_str(), value, text);
    if (answer == 2) {
      log("jni: exception in %s (see the page's console)", name_.c_str());
      return false;
    }
    return answer == 1;
  }

  std::string classPath_;
  std::string name_;
  std::string signature_;
};

}  // namespace

std::unique_ptr<StaticMethod> findHostStaticMethod(const char* classPath, const char* name,
                                                   const char* signature) {
  // The page's host lives on the browser's main thread, where the engine runs.
  if (!emscripten_is_main_browser_thread()) return nullptr;
  if (!page_host_has(classPath, name, signature)) return nullptr;
  return std::make_unique<PageStaticMethod>(classPath, name, signature);
}

}  // namespace engine::jni
