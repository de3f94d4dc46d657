package org.opposites.jvmtests;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.stream.Stream;
import org.junit.jupiter.api.Tag;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.MethodSource;
import org.opposites.jvmtests.drivers.MissingHostMethodsDriver;
import org.opposites.jvmtests.support.NativeLibrary;

/**
 * A host build that lacks a method costs the game a log line and nothing more. The engine logs
 * to the process's stderr, so each case runs the game in a child JVM on that host build
 * (MissingHostMethodsDriver) and reads what it wrote.
 */
@Tag("child-jvm")
class MissingHostMethodsTest {
  // 此方法不存在
  private static final String MISSING = "jni:\u6b64\u65b9\u6cd5\u4e0d\u5b58\u5728";
  private static final String NOT_RUN = "jni:\u6ca1\u6709\u6267\u884c";  // 没有执行
  // The blank after "java" is followed by U+05B4, then 执行完毕！
  private static final String FINISHED = "jni:jni-java \u05b4\u6267\u884c\u5b8c\u6bd5\uff01";
  private static final List<String> CHECKED_JNI_COMPLAINTS = List.of(
      "WARNING in native method", "WARNING: JNI local refs", "FATAL ERROR in native method");

  /**
   * A scenario of the driver, the host build (a jar put first on the class path) it runs on, and
   * the bridge's lines expected between two of its markers, in order.
   */
  record Case(
      String scenario, String hostJarProperty, String from, String to, List<String> jniLines) {
    @Override
    public String toString() {
      return scenario;
    }
  }

  static Stream<Case> cases() {
    return Stream.of(
        new Case("television-without-video-one", "opposites.reducedHostJar",
            "television tapped", "frames rendered", List.of(NOT_RUN, FINISHED)),
        new Case("back-key-without-dialog", "opposites.noDialogHostJar",
            "back key", "back key handled", List.of(MISSING)));
  }

  @ParameterizedTest
  @MethodSource("cases")
  void theBridgeLogsItsLineAndTheGameGoesOn(Case c) throws Exception {
    NativeLibrary.loadOrSkip();
    List<String> output = runDriver(c);
    String all = String.join("\n", output);

    assertEquals(mark("done"), output.isEmpty() ? "" : output.get(output.size() - 1), all);
    assertEquals(c.jniLines(), jniLinesBetween(output, mark(c.from()), mark(c.to())), all);
    for (String complaint : CHECKED_JNI_COMPLAINTS) {
      assertFalse(all.contains(complaint), complaint + " in\n" + all);
    }
  }

  private static List<String> jniLinesBetween(List<String> output, String from, String to) {
    int start = output.indexOf(from);
    int end = output.indexOf(to);
    assertTrue(start >= 0 && end > start, "markers " + from + " .. " + to + " in order");
    return output.subList(start + 1, end).stream().filter(l -> l.startsWith("jni:")).toList();
  }

  private static String mark(String what) {
    return "driver: " + what;
  }

  private static List<String> runDriver(Case c) throws IOException, InterruptedException {
    String hostJar = System.getProperty(c.hostJarProperty());
    assertTrue(hostJar != null, "the run sets -D" + c.hostJarProperty());
    List<String> command = new ArrayList<>(List.of(
        Path.of(System.getProperty("java.home"), "bin", "java").toString(),
        "-Xcheck:jni", "-Djava.awt.headless=true",
        "-Djava.library.path=" + System.getProperty("java.library.path"),
        "-cp", hostJar + java.io.File.pathSeparator + System.getProperty("java.class.path"),
        MissingHostMethodsDriver.class.getName(), c.scenario()));
    Process child = new ProcessBuilder(command).redirectErrorStream(true).start();
    child.getOutputStream().close();
    String text = new String(child.getInputStream().readAllBytes(), StandardCharsets.UTF_8);
    // A hung child is ended by the run's own time limit (TIMEOUT in tests.cmake).
    assertEquals(0, child.waitFor(), text);
    return text.lines().toList();
  }
}
