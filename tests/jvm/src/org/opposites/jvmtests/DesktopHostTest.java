package org.opposites.jvmtests;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.io.ByteArrayOutputStream;
import java.io.PrintStream;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;
import java.util.function.Consumer;
import org.junit.jupiter.api.Test;
import org.opposites.desktop.CloseDialog;
import org.opposites.desktop.DesktopHost;
import org.opposites.desktop.FrameQueue;
import org.opposites.desktop.NativeCalls;

class DesktopHostTest {
  private long nowNanos = 1_000_000_000L;
  private final FrameQueue frameQueue = new FrameQueue(() -> nowNanos);
  private final List<String> natives = new ArrayList<>();
  private final ByteArrayOutputStream logBytes = new ByteArrayOutputStream();
  private final List<Consumer<Boolean>> openDialogs = new ArrayList<>();

  private final NativeCalls recordingNatives = new NativeCalls() {
    @Override public void playMovieEnd() { natives.add("nativePlayMovieEnd"); }
    @Override public void closeApp() { natives.add("nativeCloseApp"); }
    @Override public void cancelCloseApp() { natives.add("nativeCancleCloseApp"); }
  };

  private DesktopHost host(double videoSeconds, CloseDialog dialog) {
    return new DesktopHost(frameQueue, recordingNatives, dialog,
        new PrintStream(logBytes, true, StandardCharsets.UTF_8), videoSeconds);
  }

  /** One frame boundary, {@code seconds} after the previous one. */
  private void frameAfter(double seconds) {
    nowNanos += (long) (seconds * 1e9);
    frameQueue.runDue();
  }

  private String log() {
    return logBytes.toString(StandardCharsets.UTF_8);
  }

  @Test
  void videoEndsAfterItsDurationOnTheFrameThreadOnce() {
    record Case(double videoSeconds, boolean intro) {}
    for (Case c : List.of(new Case(2.0, true), new Case(2.0, false), new Case(0.5, false),
        new Case(0.0, true))) {
      natives.clear();
      DesktopHost host = host(c.videoSeconds(), CloseDialog.HEADLESS);
      if (c.intro()) host.playIntroVideo(); else host.playVideo(1);
      assertEquals(List.of(), natives, c + ": never from inside the host call");

      if (c.videoSeconds() > 0) {
        frameAfter(c.videoSeconds() - 0.01);
        assertEquals(List.of(), natives, c + ": not before its end");
      }
      frameAfter(0.01);
      assertEquals(List.of("nativePlayMovieEnd"), natives, c.toString());
      frameAfter(10);
      assertEquals(List.of("nativePlayMovieEnd"), natives, c + ": reported once");
    }
    assertTrue(log().contains("host: playing video 1 (placeholder, 0.5 s)"), log());
  }

  @Test
  void aVideoStartedDuringAnotherReportsOneEndAtItsOwnTime() {
    DesktopHost host = host(2.0, CloseDialog.HEADLESS);
    host.playIntroVideo();
    frameAfter(1.5);
    host.playVideo(1);
    frameAfter(1.0);
    assertEquals(List.of(), natives);
    frameAfter(1.0);
    assertEquals(List.of("nativePlayMovieEnd"), natives);
  }

  @Test
  void headlessCloseDialogAnswersYesAtTheNextFrame() {
    host(2.0, CloseDialog.HEADLESS).showCloseDialog();
    assertEquals(List.of(), natives);
    frameAfter(0);
    assertEquals(List.of("nativeCloseApp"), natives);
  }

  @Test
  void dialogAnswerFromAnotherThreadArrivesBetweenFramesAndOnlyOneDialogIsOpen()
      throws InterruptedException {
    DesktopHost host = host(2.0, openDialogs::add);
    host.showCloseDialog();
    host.showCloseDialog();
    assertEquals(1, openDialogs.size(), "a second back key while the dialog is up asks nothing");

    Thread user = new Thread(() -> openDialogs.get(0).accept(false));
    user.start();
    user.join();
    assertEquals(List.of(), natives);
    frameAfter(0);
    assertEquals(List.of("nativeCancleCloseApp"), natives);

    host.showCloseDialog();
    assertEquals(2, openDialogs.size(), "once answered, the dialog can be asked for again");
    openDialogs.get(1).accept(true);
    frameAfter(0);
    assertEquals(List.of("nativeCancleCloseApp", "nativeCloseApp"), natives);
  }

  @Test
  void oneWayCallsAreLoggedAndNothingCountsAsInstalled() {
    DesktopHost host = host(2.0, CloseDialog.HEADLESS);
    host.playEffect("ListenGame/mp3/s23intro.ogg");
    host.stopEffect();
    host.analyticsEvent("listen");
    host.downloadApp("{\"appname\":\"A\"}");
    host.showMoreApps();
    for (String line : List.of("host: play effect ListenGame/mp3/s23intro.ogg",
        "host: stop effect", "host: analytics event listen", "host: download {\"appname\":\"A\"}",
        "host: more apps")) {
      assertTrue(log().contains(line + System.lineSeparator()), line);
    }
    assertFalse(host.isAppInstalled("com.example.app"));
    assertEquals(List.of(), natives);
  }
}
