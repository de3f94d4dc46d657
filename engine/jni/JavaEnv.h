// The Java virtual machine the library was loaded into, and the calling thread's JNI environment.
#pragma once

#include <jni.h>

namespace engine::jni {

// Records the VM for later host calls; the load hook calls it once. nullptr forgets it.
void setJavaVM(JavaVM* vm);
JavaVM* javaVM();

// The calling thread's environment. A thread the VM does not know yet is attached on first use
// and detached again when it exits. nullptr when no VM is recorded or attaching fails.
// Never hand the result to another thread: a JNIEnv is valid on its own thread only.
JNIEnv* currentEnv();

}  // namespace engine::jni
