// The three native methods the host calls on its tools class.
#include <jni.h>

#include "Classes/app/HostEvents.h"
#include "engine/director/Director.h"
#include "engine/director/Recorder.h"

extern "C" {

// Each native writes its event to the recorder first and only then acts on it. The video's end
// goes to the game's host event code, while the two answers to the close dialog go straight to the
// director, which ends or resumes.
JNIEXPORT void JNICALL
Java_com_vexmora_nativetools_AndroidToolsForNative_nativePlayMovieEnd(JNIEnv*, jclass) {
  engine::recording::hostEvent(engine::recording::EntryKind::VideoEnd);
  host_events::videoEnded();
}

JNIEXPORT void JNICALL Java_com_vexmora_nativetools_AndroidToolsForNative_nativeCloseApp(JNIEnv*,
                                                                                         jclass) {
  engine::recording::hostEvent(engine::recording::EntryKind::DialogClose);
  engine::Director::instance().end();
}

JNIEXPORT void JNICALL
Java_com_vexmora_nativetools_AndroidToolsForNative_nativeCancleCloseApp(JNIEnv*, jclass) {
  engine::recording::hostEvent(engine::recording::EntryKind::DialogCancel);
  engine::Director::instance().resume();
}

}  // extern "C"
