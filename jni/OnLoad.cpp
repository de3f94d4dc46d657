// The library's load hook: the VM is recorded for later host calls.
#include <jni.h>

#include "engine/jni/JavaEnv.h"

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
  engine::jni::setJavaVM(vm);
  return JNI_VERSION_1_4;
}
