// The three native methods the host calls on its tools class.
#include <jni.h>

#include "Classes/app/HostEvents.h"
#include "engine/director/Director.h"

extern "C" {

JNIEXPORT void JNICALL
Java_com_vexmora_nativetools_AndroidToolsForNative_nativePlayMovieEnd(JNIEnv*, jclass) {
  host_events::videoEnded();
}

JNIEXPORT void JNICALL Java_com_vexmora_nativetools_AndroidToolsForNative_nativeCloseApp(JNIEnv*,
                                                                                         jclass) {
  engine::Director::instance().end();
}

JNIEXPORT void JNICALL
Java_com_vexmora_nativetools_AndroidToolsForNative_nativeCancleCloseApp(JNIEnv*, jclass) {
  engine::Director::instance().resume();
}

}  // extern "C"
