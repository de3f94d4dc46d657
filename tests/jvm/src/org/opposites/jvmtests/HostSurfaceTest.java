package org.opposites.jvmtests;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.vexmora.english.Brindo.ZorbelGameActivity;
import com.vexmora.nativetools.AndroidToolsForNative;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.util.Arrays;
import java.util.List;
import java.util.Set;
import java.util.TreeSet;
import java.util.stream.Collectors;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.Test;
import org.opposites.engine.EngineNative;
import org.opposites.host.Hosts;
import org.opposites.jvmtests.support.RecordingHost;
import org.opposites.jvmtests.support.RecordingHost.Call;

/** The names and signatures the native side looks up must be exactly these. */
class HostSurfaceTest {
  private static final Class<?> ACTIVITY = ZorbelGameActivity.class;
  private static final Class<?> TOOLS = AndroidToolsForNative.class;

  /** A host method: where, its JNI signature, a sample argument, what the call should record. */
  private record HostMethod(Class<?> owner, String name, String signature, Object argument) {}

  private static final List<HostMethod> HOST_METHODS = List.of(
      new HostMethod(ACTIVITY, "sendMSG_PlayVedio", "()V", null),
      new HostMethod(ACTIVITY, "sendMSG_PlayVedio", "(I)V", 1),
      new HostMethod(ACTIVITY, "sendMSG_ColoseAPPDialog", "()V", null),
      new HostMethod(ACTIVITY, "sendMSG_PlayEffect", "(Ljava/lang/String;)V", "ListenGame/mp3/s23intro.ogg"),
      new HostMethod(ACTIVITY, "sendMSG_stopEffect", "()V", null),
      new HostMethod(ACTIVITY, "sendMSG_downApp", "(Ljava/lang/String;)V", "{\"appname\":\"x\"}"),
      new HostMethod(ACTIVITY, "sendMSG_UmengAnalytics", "(Ljava/lang/String;)V", "listen"),
      new HostMethod(ACTIVITY, "sendMSG_toMore", "()V", null),
      new HostMethod(ACTIVITY, "isNetWorkOk", "()Z", null),
      new HostMethod(TOOLS, "isAppInstalled", "(Ljava/lang/String;)Z", "com.example.installed"));

  private static final Set<String> TOOLS_NATIVES = Set.of(
      "nativePlayMovieEnd()V", "nativeCloseApp()V", "nativeCancleCloseApp()V");

  private static final Set<String> ENGINE_NATIVES = Set.of(
      "nativeRecordTo(Ljava/lang/String;)V",
      "nativeInit(II)V",
      "nativeRender()Z",
      "nativeTouchesBegin(IFF)V",
      "nativeTouchesMove([I[F[F)V",
      "nativeTouchesEnd(IFF)V",
      "nativeTouchesCancel([I[F[F)V",
      "nativeKeyDown(I)Z",
      "nativeOnPause()V",
      "nativeOnResume()V",
      "nativeHoldInput(Z)V",
      "nativeTakeHeldKeyPresses()I",
      "nativeSetFixedStep(D)V",
      "nativeDumpScene()Ljava/lang/String;",
      "nativeScreenshot(Ljava/lang/String;)Z");

  @AfterEach
  void uninstallHost() {
    Hosts.install(null);
  }

  @Test
  void everyHostMethodIsPublicStaticAndForwardsToTheInstalledHost() throws Exception {
    RecordingHost host = new RecordingHost();
    host.setNetworkOk(true);
    host.setInstalled("com.example.installed");
    Hosts.install(host);

    for (HostMethod expected : HOST_METHODS) {
      Method method = findBySignature(expected.owner(), expected.name(), expected.signature());
      int modifiers = method.getModifiers();
      assertTrue(Modifier.isPublic(modifiers) && Modifier.isStatic(modifiers), expected.toString());

      host.clear();
      Object result = expected.argument() == null
          ? method.invoke(null)
          : method.invoke(null, expected.argument());
      assertEquals(List.of(new Call(expected.name(), expected.argument())), host.calls(),
          expected.toString());
      if (method.getReturnType() == boolean.class) {
        assertEquals(Boolean.TRUE, result, expected + " passes the host's answer back");
      }
    }
  }

  @Test
  void booleanQuestionsPassFalseAnswersBackToo() {
    Hosts.install(new RecordingHost());
    assertFalse(ZorbelGameActivity.isNetWorkOk());
    assertFalse(AndroidToolsForNative.isAppInstalled("com.example.other"));
  }

  @Test
  void withoutAnInstalledHostCallsAreIgnoredAndQuestionsAnswerFalse() {
    ZorbelGameActivity.sendMSG_PlayVedio();
    ZorbelGameActivity.sendMSG_UmengAnalytics("movie");
    assertFalse(ZorbelGameActivity.isNetWorkOk());
    assertFalse(AndroidToolsForNative.isAppInstalled("com.example.installed"));
  }

  @Test
  void nativesAreDeclaredExactlyAsTheLibraryExportsThem() {
    assertEquals(new TreeSet<>(TOOLS_NATIVES), staticNatives(TOOLS));
    assertEquals(new TreeSet<>(ENGINE_NATIVES), staticNatives(EngineNative.class));
  }

  private static Method findBySignature(Class<?> owner, String name, String signature) {
    return Arrays.stream(owner.getDeclaredMethods())
        .filter(m -> m.getName().equals(name) && jniSignature(m).equals(signature))
        .findFirst()
        .orElseThrow(() -> new AssertionError(owner.getName() + " lacks " + name + signature));
  }

  private static Set<String> staticNatives(Class<?> owner) {
    Set<String> natives = new TreeSet<>();
    for (Method m : owner.getDeclaredMethods()) {
      int modifiers = m.getModifiers();
      if (Modifier.isNative(modifiers)) {
        assertTrue(Modifier.isStatic(modifiers) && Modifier.isPublic(modifiers), m.toString());
        natives.add(m.getName() + jniSignature(m));
      }
    }
    return natives;
  }

  private static String jniSignature(Method m) {
    String parameters = Arrays.stream(m.getParameterTypes())
        .map(HostSurfaceTest::descriptor)
        .collect(Collectors.joining());
    return "(" + parameters + ")" + descriptor(m.getReturnType());
  }

  private static String descriptor(Class<?> type) {
    if (type.isArray()) return type.getName().replace('.', '/');
    if (type == void.class) return "V";
    if (type == boolean.class) return "Z";
    if (type == int.class) return "I";
    if (type == float.class) return "F";
    if (type == double.class) return "D";
    if (type.isPrimitive()) throw new AssertionError("unexpected primitive " + type);
    return "L" + type.getName().replace('.', '/') + ";";
  }
}
