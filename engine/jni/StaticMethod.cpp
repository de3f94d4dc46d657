#include "engine/jni/StaticMethod.h"

#include <mutex>

#include "engine/jni/JniStaticMethod.h"

namespace engine::jni {
namespace {

std::mutex& lookupMutex() {
  static std::mutex m;
  return m;
}

MethodLookup& installedLookup() {
  static MethodLookup lookup;
  return lookup;
}

}  // namespace

void setMethodLookup(MethodLookup lookup) {
  std::lock_guard<std::mutex> lock(lookupMutex());
  installedLookup() = std::move(lookup);
}

std::unique_ptr<StaticMethod> findStaticMethod(const char* classPath, const char* name,
                                               const char* signature) {
  if (classPath == nullptr || name == nullptr || signature == nullptr) return nullptr;
  MethodLookup lookup;
  {
    std::lock_guard<std::mutex> lock(lookupMutex());
    lookup = installedLookup();
  }
  if (lookup) return lookup(classPath, name, signature);
  return findJniStaticMethod(classPath, name, signature);
}

}  // namespace engine::jni
