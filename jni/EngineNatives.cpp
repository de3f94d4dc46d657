// The engine's surface natives, declared on org.opposites.engine.EngineNative.
#include <jni.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/director/Recorder.h"
#include "engine/jni/Utf16.h"
#include "jni/NativeSurface.h"

namespace {

// The touch arrays of one move/cancel call; a mismatch in lengths uses the shortest.
template <typename Fn>
void forEachTouch(JNIEnv* env, jintArray ids, jfloatArray xs, jfloatArray ys, Fn fn) {
  // Any null array drops the whole call: fn is not run at all.
  if (!ids || !xs || !ys) return;
  const jsize n =
      std::min({env->GetArrayLength(ids), env->GetArrayLength(xs), env->GetArrayLength(ys)});
  std::vector<jint> id(static_cast<size_t>(n));
  std::vector<jfloat> x(static_cast<size_t>(n)), y(static_cast<size_t>(n));
  // The region calls copy into the vectors, so there are no array elements to release afterwards.
  // Since n is the smallest length, each range lies inside its array and no index exception is
  // raised; with n at 0 nothing is copied and the loop does not run.
  env->GetIntArrayRegion(ids, 0, n, id.data());
  env->GetFloatArrayRegion(xs, 0, n, x.data());
  env->GetFloatArrayRegion(ys, 0, n, y.data());
  for (jsize i = 0; i < n; ++i)
    fn(id[static_cast<size_t>(i)], x[static_cast<size_t>(i)], y[static_cast<size_t>(i)]);
}

std::string javaToUtf8(JNIEnv* env, jstring text) {
  // A null string and an empty one both come out as empty text, so callers cannot tell them apart.
  if (!text) return {};
  // The length counts UTF-16 units, not characters: one character above U+FFFF takes two.
  std::u16string utf16(static_cast<size_t>(env->GetStringLength(text)), u'\0');
  // Reads UTF-16 instead of JNI's own UTF-8 form, which is a modified one: it writes U+0000 as two
  // bytes and a character above U+FFFF as six, where standard UTF-8 uses one and four.
  env->GetStringRegion(text, 0, static_cast<jsize>(utf16.size()),
                       reinterpret_cast<jchar*>(utf16.data()));
  return engine::jni::utf16ToUtf8(utf16);
}

constexpr jint kBackKeyCode = 4;

}  // namespace

extern "C" {

// Default JNI lookup finds these functions by exported name, built from package, class and method,
// so renaming any of them in Java needs the same change here. The jclass parameter marks each one
// as a static native.
JNIEXPORT void JNICALL Java_org_opposites_engine_EngineNative_nativeInit(JNIEnv*, jclass,
                                                                         jint width, jint height) {
  native_surface::init(width, height);
}

JNIEXPORT void JNICALL Java_org_opposites_engine_EngineNative_nativeRecordTo(JNIEnv* env, jclass,
                                                                             jstring path) {
  engine::recording::recordTo(javaToUtf8(env, path));
}

JNIEXPORT jboolean JNICALL Java_org_opposites_engine_EngineNative_nativeRender(JNIEnv*, jclass) {
  return native_surface::render() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_org_opposites_engine_EngineNative_nativeTouchesBegin(JNIEnv*, jclass,
                                                                                 jint id, jfloat x,
                                                                                 jfloat y) {
  native_surface::touchBegan(id, x, y);
}

JNIEXPORT void JNICALL Java_org_opposites_engine_EngineNative_nativeTouchesMove(JNIEnv* env, jclass,
                                                                                jintArray ids,
                                                                                jfloatArray xs,
                                                                                jfloatArray ys) {
  // Moves and cancels arrive as batches and are passed on one touch at a time in array order:
  // three ids give three touchMoved calls. Begin and end carry a single touch as plain values.
  forEachTouch(env, ids, xs, ys,
               [](jint id, jfloat x, jfloat y) { native_surface::touchMoved(id, x, y); });
}

JNIEXPORT void JNICALL Java_org_opposites_engine_EngineNative_nativeTouchesEnd(JNIEnv*, jclass,
                                                                               jint id, jfloat x,
                                                                               jfloat y) {
  native_surface::touchEnded(id, x, y);
}

JNIEXPORT void JNICALL Java_org_opposites_engine_EngineNative_nativeTouchesCancel(
    JNIEnv* env, jclass, jintArray ids, jfloatArray xs, jfloatArray ys) {
  forEachTouch(env, ids, xs, ys,
               [](jint id, jfloat x, jfloat y) { native_surface::touchCancelled(id, x, y); });
}

JNIEXPORT jboolean JNICALL Java_org_opposites_engine_EngineNative_nativeKeyDown(JNIEnv*, jclass,
                                                                                jint keyCode) {
  // Other keys are answered as not handled without reaching native_surface; for the back key the
  // answer is whatever keyBack returns.
  if (keyCode != kBackKeyCode) return JNI_FALSE;
  return native_surface::keyBack() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_org_opposites_engine_EngineNative_nativeOnPause(JNIEnv*, jclass) {
  native_surface::pause();
}

JNIEXPORT void JNICALL Java_org_opposites_engine_EngineNative_nativeOnResume(JNIEnv*, jclass) {
  native_surface::resume();
}

JNIEXPORT void JNICALL Java_org_opposites_engine_EngineNative_nativeHoldInput(JNIEnv*, jclass,
                                                                              jboolean held) {
  native_surface::holdInput(held != JNI_FALSE);
}

JNIEXPORT jint JNICALL Java_org_opposites_engine_EngineNative_nativeTakeHeldKeyPresses(JNIEnv*,
                                                                                       jclass) {
  return native_surface::takeHeldKeyPresses();
}

JNIEXPORT void JNICALL Java_org_opposites_engine_EngineNative_nativeSetFixedStep(JNIEnv*, jclass,
                                                                                 jdouble seconds) {
  native_surface::setFixedStep(seconds);
}

JNIEXPORT jstring JNICALL Java_org_opposites_engine_EngineNative_nativeDumpScene(JNIEnv* env,
                                                                                 jclass) {
  // NewStringUTF would expect modified UTF-8, so the dump is converted to UTF-16 first. NewString
  // takes an explicit length and copies the units, so zero units are kept and text may go away on
  // return. If the allocation fails, Java gets null with an OutOfMemoryError pending.
  const std::u16string text = engine::jni::utf8ToUtf16(engine::Director::instance().dumpScene());
  return env->NewString(reinterpret_cast<const jchar*>(text.data()),
                        static_cast<jsize>(text.size()));
}

JNIEXPORT jboolean JNICALL Java_org_opposites_engine_EngineNative_nativeScreenshot(JNIEnv* env,
                                                                                   jclass,
                                                                                   jstring path) {
  // Asks the director directly, as the scene dump does, and passes its success or failure back. A
  // null path reaches it as an empty one.
  return engine::Director::instance().screenshot(javaToUtf8(env, path)) ? JNI_TRUE : JNI_FALSE;
}

}  // extern "C"
