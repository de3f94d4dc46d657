// The library's load hook: the VM is recorded for later host calls.
#include <jni.h>

#include "engine/core/CrashHandler.h"
#include "engine/jni/JavaEnv.h"

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
  engine::jni::setJavaVM(vm);
  // The VM takes SIGSEGV and its kind for its own checks; a crash ends there in an abort.
  engine::crash::setHostOwnsFaultSignals(true);
  return JNI_VERSION_1_4;
}
