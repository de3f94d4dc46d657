// The three native methods the host calls on its tools class.
#include <jni.h>

#include "Classes/shell/ANDROIDPlayMovie.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"

extern "C" {

JNIEXPORT void JNICALL
Java_com_vexmora_nativetools_AndroidToolsForNative_nativePlayMovieEnd(JNIEnv*, jclass) {
  engine::log("########ANDROIDPlayMovie  removeMoviePlayer");
  ANDROIDPlayMovie* player = ANDROIDPlayMovie::sharePlayer();
  if (!player) {
    // A second report for one video, or one without a request: nothing is waiting.
    engine::log("ANDROIDPlayMovie: no video is waiting for its end; report ignored");
    return;
  }
  player->moviePlayEnd();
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
