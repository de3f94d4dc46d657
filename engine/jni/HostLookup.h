// The lookup behind findStaticMethod when no double is installed: the platform's own way to the
// host. Over JNI where a Java VM hosts the game (JniStaticMethod.cpp); to the page's script host
// in the browser (PageStaticMethod.cpp).
#pragma once

#include <memory>

#include "engine/jni/StaticMethod.h"

namespace engine::jni {

std::unique_ptr<StaticMethod> findHostStaticMethod(const char* classPath, const char* name,
                                                   const char* signature);

}  // namespace engine::jni
