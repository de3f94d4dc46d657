// The real JNI path, against a VM created in this process with -Xcheck:jni.
#include <gtest/gtest.h>
#include <jni.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

#include "engine/jni/JavaEnv.h"
#include "engine/jni/StaticMethod.h"
#include "tests/support/LogCapture.h"

namespace {

// Written with slashes, the form FindClass expects; the class must be in the jar named by
// JNI_FIXTURE_JAR.
constexpr const char* kFixture = "org/opposites/jnifixture/BridgeFixture";

// What the VM itself prints (the -Xcheck:jni warnings among it), kept for the checks.
std::mutex vmOutputMutex;
// Guarded by vmOutputMutex, since the VM may print from threads of its own.
std::string vmOutput;

// Has the signature the VM asks of its "vfprintf" hook. At most 2047 characters of a message are
// kept, but the full length is returned: a 3000-character message is cut, yet 3000 goes back. The
// text is still passed on to the stream.
jint captureVmOutput(FILE* stream, const char* format, va_list args) {
  char buffer[2048];
  int length = std::vsnprintf(buffer, sizeof buffer, format, args);
  std::lock_guard<std::mutex> lock(vmOutputMutex);
  vmOutput += buffer;
  std::fputs(buffer, stream);
  return length;
}

// The swap empties the store under the lock, so each call returns just what was printed since the
// previous one.
std::string takeVmOutput() {
  std::lock_guard<std::mutex> lock(vmOutputMutex);
  std::string out;
  out.swap(vmOutput);
  return out;
}

// A process can create one VM only; every test of this binary shares it.
JavaVM* sharedVm() {
  // The static's initialiser runs once, on first use. If the VM cannot be created the null is kept
  // too, and SetUp reports it for each test.
  static JavaVM* vm = [] {
    // The option below points into this string's buffer, so it has to live until JNI_CreateJavaVM
    // has returned.
    std::string classPath = std::string("-Djava.class.path=") + JNI_FIXTURE_JAR;
    JavaVMOption options[] = {
        {const_cast<char*>(classPath.c_str()), nullptr},
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&captureVmOutput)},
    };
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = sizeof options / sizeof options[0];
    args.options = options;
    // An option the VM does not know makes its creation fail, instead of being quietly dropped.
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* created = nullptr;
    void* env = nullptr;
    // The cast gives both returns the same type, which the lambda needs to deduce its result.
    if (JNI_CreateJavaVM(&created, &env, &args) != JNI_OK) return static_cast<JavaVM*>(nullptr);
    return created;
  }();
  return vm;
}

class JniBridge : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(sharedVm(), nullptr) << "cannot create a Java VM";
    // Set again for each test, because one of them takes the VM away from the bridge.
    engine::jni::setJavaVM(sharedVm());
    // A JNIEnv belongs to one thread; this one serves the test's own thread and must not be used
    // in a worker.
    env_ = engine::jni::currentEnv();
    ASSERT_NE(env_, nullptr);
    fixtureClass_ = env_->FindClass(kFixture);
    ASSERT_NE(fixtureClass_, nullptr) << "fixture jar not on the class path";
    // Throws away what was printed so far, so that TearDown judges this test's output alone.
    takeVmOutput();
  }

  void TearDown() override {
    EXPECT_FALSE(env_->ExceptionCheck()) << "the bridge left a Java exception pending";
    env_->DeleteLocalRef(fixtureClass_);
    EXPECT_EQ(takeVmOutput().find("WARNING"), std::string::npos) << "-Xcheck:jni complained";
  }

  // The characters are copied before they are released, as the pointer is invalid afterwards. The
  // field must be a static String that already holds a value.
  std::string staticString(const char* field) {
    jfieldID id = env_->GetStaticFieldID(fixtureClass_, field, "Ljava/lang/String;");
    auto value = static_cast<jstring>(env_->GetStaticObjectField(fixtureClass_, id));
    const char* chars = env_->GetStringUTFChars(value, nullptr);
    std::string copy = chars;
    env_->ReleaseStringUTFChars(value, chars);
    env_->DeleteLocalRef(value);
    return copy;
  }

  // Reads UTF-16 units together with their count, because GetStringChars promises no terminator
  // and the text may itself contain a zero.
  std::u16string lastTextUtf16() {
    jfieldID id = env_->GetStaticFieldID(fixtureClass_, "lastText", "Ljava/lang/String;");
    auto value = static_cast<jstring>(env_->GetStaticObjectField(fixtureClass_, id));
    const jchar* chars = env_->GetStringChars(value, nullptr);
    std::u16string copy(reinterpret_cast<const char16_t*>(chars),
                        static_cast<size_t>(env_->GetStringLength(value)));
    env_->ReleaseStringChars(value, chars);
    env_->DeleteLocalRef(value);
    return copy;
  }

  JNIEnv* env_ = nullptr;
  jclass fixtureClass_ = nullptr;
};

TEST_F(JniBridge, LookupFailuresAnswerNullSilentlyAndLeaveNoException) {
  struct Missing {
    const char* classPath;
    const char* name;
    const char* signature;
  } const missing[] = {
      {"org/opposites/jnifixture/NoSuchClass", "plain", "()V"},
      {kFixture, "noSuchMethod", "()V"},
      {kFixture, "number", "()V"},    // right name, wrong signature
      {kFixture, "lastCall", "()V"},  // a field, not a method
      {kFixture, "plain", "not a signature"},
  };
  // Captured to show that a failed lookup writes no log line, unlike a Java exception thrown by a
  // call.
  testing_support::LogCapture log;
  for (const auto& m : missing) {
    EXPECT_EQ(engine::jni::findStaticMethod(m.classPath, m.name, m.signature), nullptr) << m.name;
    // Failed JNI lookups raise a Java error such as NoSuchMethodError, so the bridge has to clear
    // it before it answers null.
    EXPECT_FALSE(env_->ExceptionCheck()) << m.name;
  }
  EXPECT_TRUE(log.lines().empty());
}

// The fixture notes each call in its static lastCall, which is how the test sees that Java was
// reached; "number -7" also shows that the argument arrived with its sign.
TEST_F(JniBridge, EveryCallShapeReachesJava) {
  engine::jni::findStaticMethod(kFixture, "plain", "()V")->callVoid();
  EXPECT_EQ(staticString("lastCall"), "plain");

  engine::jni::findStaticMethod(kFixture, "number", "(I)V")->callVoidInt(-7);
  EXPECT_EQ(staticString("lastCall"), "number -7");

  auto isYes = engine::jni::findStaticMethod(kFixture, "isYes", "(Ljava/lang/String;)Z");
  EXPECT_TRUE(isYes->callBooleanString("yes"));
  EXPECT_FALSE(isYes->callBooleanString("no"));
  EXPECT_EQ(staticString("lastCall"), "isYes");

  EXPECT_TRUE(engine::jni::findStaticMethod(kFixture, "truth", "()Z")->callBoolean());
}

TEST_F(JniBridge, StringsArriveAsExactUtf16EvenWithFourByteCharacters) {
  auto text = engine::jni::findStaticMethod(kFixture, "text", "(Ljava/lang/String;)V");
  text->callVoidString("ListenGame/mp3/s23intro.ogg");
  EXPECT_EQ(lastTextUtf16(), u"ListenGame/mp3/s23intro.ogg");

  // NewStringUTF would need modified UTF-8 here; a checked VM aborts on the emoji's 4 bytes.
  text->callVoidString("\xE5\xA4\xA7 \xF0\x9F\x90\x98 \xFF");
  // The bytes E5 A4 A7 become U+5927, the four bytes F0 9F 90 98 become U+1F418, stored as the
  // pair D83D DC18, and the stray FF becomes the replacement character FFFD.
  EXPECT_EQ(lastTextUtf16(), u"\u5927 \xD83D\xDC18 \xFFFD");

  // The explicit length 3 keeps the zero and the "b"; built from the bare literal, the string
  // would end after "a".
  text->callVoidString(std::string("a\0b", 3));
  EXPECT_EQ(lastTextUtf16(), std::u16string(u"a\0b", 3));
}

TEST_F(JniBridge, ThrownExceptionsAreLoggedClearedAndBooleansAnswerFalse) {
  testing_support::LogCapture log;
  engine::jni::findStaticMethod(kFixture, "fail", "()V")->callVoid();
  EXPECT_FALSE(env_->ExceptionCheck());
  EXPECT_TRUE(log.contains("jni: exception in fail: java.lang.IllegalStateException: boom"));

  auto failBoolean =
      engine::jni::findStaticMethod(kFixture, "failBoolean", "(Ljava/lang/String;)Z");
  EXPECT_FALSE(failBoolean->callBooleanString("bad"));
  EXPECT_FALSE(env_->ExceptionCheck());
  EXPECT_TRUE(
      log.contains("jni: exception in failBoolean: java.lang.IllegalArgumentException: bad"));

  // The next call works as if nothing had happened.
  engine::jni::findStaticMethod(kFixture, "plain", "()V")->callVoid();
  EXPECT_EQ(staticString("lastCall"), "plain");
}

// Most JNI functions may not be called while an exception is pending, so the lookup has to clear
// it first. It is logged, so the other code's error is not lost.
TEST_F(JniBridge, ExceptionLeftPendingByOtherNativeCodeIsClearedBeforeTheLookup) {
  testing_support::LogCapture log;
  env_->ThrowNew(env_->FindClass("java/lang/RuntimeException"), "left behind");
  auto plain = engine::jni::findStaticMethod(kFixture, "plain", "()V");
  ASSERT_NE(plain, nullptr);
  plain->callVoid();
  EXPECT_EQ(staticString("lastCall"), "plain");
  EXPECT_TRUE(log.contains("left behind"));
}

TEST_F(JniBridge, CallWithTheWrongShapeIsRefusedWithALogLine) {
  testing_support::LogCapture log;
  // Puts "plain" into lastCall first; finding it unchanged after the two refused calls proves that
  // number() was never entered.
  engine::jni::findStaticMethod(kFixture, "plain", "()V")->callVoid();
  auto number = engine::jni::findStaticMethod(kFixture, "number", "(I)V");
  number->callVoid();
  EXPECT_FALSE(number->callBoolean());
  EXPECT_EQ(staticString("lastCall"), "plain");
  EXPECT_TRUE(log.contains("jni: number(I)V called as ()V"));
}

TEST_F(JniBridge, ThreadUnknownToTheVmIsAttachedForTheCall) {
  std::string seen;
  // The worker makes no checks itself but leaves its result in `seen`, which needs no lock because
  // it is read after join().
  std::thread worker([&] {
    auto text = engine::jni::findStaticMethod(kFixture, "text", "(Ljava/lang/String;)V");
    if (text) text->callVoidString("from a worker");
    seen = text ? "found" : "not found";
  });
  worker.join();
  EXPECT_EQ(seen, "found");
  EXPECT_EQ(lastTextUtf16(), u"from a worker");
}

// Many calls inside one Java-called native frame: leaked local references would pile up there
// and the checked VM would report them when the frame returns.
void JNICALL runBridgeCalls(JNIEnv*, jclass, jint count) {
  // Each round makes a plain call, a boolean one and one that throws, so the clean-up after an
  // exception is covered too. With a count of 50 that is 150 calls in one frame, far above the 16
  // local references JNI guarantees room for.
  for (jint i = 0; i < count; ++i) {
    engine::jni::findStaticMethod(kFixture, "text", "(Ljava/lang/String;)V")->callVoidString("x");
    engine::jni::findStaticMethod(kFixture, "isYes", "(Ljava/lang/String;)Z")
        ->callBooleanString("yes");
    engine::jni::findStaticMethod(kFixture, "fail", "()V")->callVoid();
  }
}

TEST_F(JniBridge, CallsFromInsideANativeMethodLeakNoLocalReferences) {
  // The name and signature must match a native method declared in the fixture class, or
  // RegisterNatives fails.
  JNINativeMethod native{const_cast<char*>("runBridgeCalls"), const_cast<char*>("(I)V"),
                         reinterpret_cast<void*>(&runBridgeCalls)};
  ASSERT_EQ(env_->RegisterNatives(fixtureClass_, &native, 1), JNI_OK);
  testing_support::LogCapture log;
  jmethodID callNative = env_->GetStaticMethodID(fixtureClass_, "callNative", "(I)V");
  env_->CallStaticVoidMethod(fixtureClass_, callNative, 50);
  ASSERT_FALSE(env_->ExceptionCheck());
  // "fail" is the last call of a round, so finding it here shows that the loop really ran.
  EXPECT_EQ(staticString("lastCall"), "fail");
  // TearDown checks that the VM printed no warning.
}

TEST_F(JniBridge, WithoutAVmNothingIsFound) {
  engine::jni::setJavaVM(nullptr);
  EXPECT_EQ(engine::jni::currentEnv(), nullptr);
  EXPECT_EQ(engine::jni::findStaticMethod(kFixture, "plain", "()V"), nullptr);
  // Gives the bridge its VM back before the test ends; env_ was fetched in SetUp and stays usable
  // throughout.
  engine::jni::setJavaVM(sharedVm());
}

}  // namespace
