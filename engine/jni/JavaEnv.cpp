#include "engine/jni/JavaEnv.h"

#include <atomic>

#include "engine/core/Log.h"

namespace engine::jni {
namespace {

std::atomic<JavaVM*> recordedVM{nullptr};

// Detaches, at thread exit, a thread that currentEnv() attached. Threads the VM attached itself
// (Java threads, the thread that created the VM) are never touched.
struct AttachedThread {
  JavaVM* vm = nullptr;
  ~AttachedThread() {
    if (vm != nullptr) vm->DetachCurrentThread();
  }
};

thread_local AttachedThread attachedThread;

}  // namespace

void setJavaVM(JavaVM* vm) {
  recordedVM.store(vm);
}

JavaVM* javaVM() {
  return recordedVM.load();
}

JNIEnv* currentEnv() {
  JavaVM* vm = recordedVM.load();
  if (vm == nullptr) return nullptr;

  void* env = nullptr;
  jint status = vm->GetEnv(&env, JNI_VERSION_1_4);
  if (status == JNI_OK) return static_cast<JNIEnv*>(env);
  if (status != JNI_EDETACHED) {
    engine::log("jni: GetEnv failed (%d)", static_cast<int>(status));
    return nullptr;
  }

  char threadName[] = "opposites-native";
  JavaVMAttachArgs args{JNI_VERSION_1_4, threadName, nullptr};
  if (vm->AttachCurrentThread(&env, &args) != JNI_OK) {
    engine::log("jni: cannot attach this thread to the Java VM");
    return nullptr;
  }
  attachedThread.vm = vm;
  return static_cast<JNIEnv*>(env);
}

}  // namespace engine::jni
