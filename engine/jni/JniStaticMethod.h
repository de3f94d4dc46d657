// The real lookup behind findStaticMethod, over the calling thread's JNIEnv.
#pragma once

#include <memory>

#include "engine/jni/StaticMethod.h"

namespace engine::jni {

std::unique_ptr<StaticMethod> findJniStaticMethod(const char* classPath, const char* name,
                                                  const char* signature);

}  // namespace engine::jni
