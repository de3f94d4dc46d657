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
import java.util.stream.Stream;
import org.junit.jupiter.api.Test;
import org.opposites.desktop.CloseDialog;
import org.opposites.desktop.DesktopHost;
import org.opposites.desktop.FrameQueue;
import org.opposites.desktop.HostSound;
import org.opposites.jvmtests.support.RecordingNatives;
import org.opposites.jvmtests.support.RecordingSoundOutput;
import org.opposites.jvmtests.support.RecordingVideoScreen;

class DesktopHostTest {
  static final List<String> TO_BACKGROUND = List.of("nativeOnPause", "nativeHoldInput(true)");
  static final List<String> BACK_AND_END =
      List.of("nativeOnResume", "nativeHoldInput(false)", "nativePlayMovieEnd");

  private long nowNanos = 1_000_000_000L;
  private final FrameQueue frameQueue = new FrameQueue(() -> nowNanos);
  private final RecordingNatives natives = new RecordingNatives();
  private final RecordingVideoScreen screen = new RecordingVideoScreen();
  private final ByteArrayOutputStream logBytes = new ByteArrayOutputStream();
  private final List<Consumer<Boolean>> openDialogs = new ArrayList<>();

  private DesktopHost host(double videoSeconds, CloseDialog dialog) {
    return new DesktopHost(frameQueue, natives, dialog, screen,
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

  private static List<String> concat(List<String> first, List<String> second) {
    return Stream.concat(first.stream(), second.stream()).toList();
  }

  @Test
  void aVideoSendsTheGameToTheBackgroundAndBringsItBackJustBeforeItsEndOnce() {
    record Case(double videoSeconds, boolean intro) {}
    for (Case c : List.of(new Case(2.0, true), new Case(2.0, false), new Case(0.5, false),
        new Case(0.0, true))) {
      natives.clear();
      screen.clear();
      DesktopHost host = host(c.videoSeconds(), CloseDialog.HEADLESS);
      if (c.intro()) host.playIntroVideo(); else host.playVideo(1);
      assertEquals(List.of(), natives.calls(), c + ": never from inside the host call");

      if (c.videoSeconds() > 0) {
        frameAfter(c.videoSeconds() - 0.01);
        assertEquals(TO_BACKGROUND, natives.calls(), c + ": in the background until its end");
      }
      frameAfter(0.01);
      assertEquals(concat(TO_BACKGROUND, BACK_AND_END), natives.calls(), c.toString());
      frameAfter(10);
      assertEquals(concat(TO_BACKGROUND, BACK_AND_END), natives.calls(), c + ": reported once");
      String shown = c.intro() ? "show Intro / 片头" : "show Video 1 / 动画片 1";
      assertEquals(List.of(shown + " for " + c.videoSeconds() + " s", "close"), screen.events(),
          c.toString());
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
    assertEquals(TO_BACKGROUND, natives.calls());
    frameAfter(1.0);
    assertEquals(concat(TO_BACKGROUND, BACK_AND_END), natives.calls());
  }

  @Test
  void aSkippedVideoReportsItsEndOnceAtTheNextFrame() throws InterruptedException {
    DesktopHost host = host(2.0, CloseDialog.HEADLESS);
    host.playVideo(1);
    frameAfter(0.5);
    Runnable skip = screen.lastSkip();

    // The window's thread skips, twice (a click and a key together).
    Thread user = new Thread(() -> {
      skip.run();
      skip.run();
    });
    user.start();
    user.join();
    assertEquals(TO_BACKGROUND, natives.calls(), "never from the window's thread");
    frameAfter(0);
    assertEquals(concat(TO_BACKGROUND, BACK_AND_END), natives.calls());

    frameAfter(2.0);  // past the time it would have ended by itself
    skip.run();
    frameAfter(0);
    assertEquals(concat(TO_BACKGROUND, BACK_AND_END), natives.calls(), "still reported once");
    assertEquals(List.of("show Video 1 / 动画片 1 for 2.0 s", "close"), screen.events());
    assertTrue(log().contains("host: video 1 skipped"), log());
  }

  @Test
  void headlessCloseDialogAnswersYesAtTheNextFrame() {
    host(2.0, CloseDialog.HEADLESS).showCloseDialog();
    assertEquals(List.of(), natives.calls());
    frameAfter(0);
    assertEquals(List.of("nativeHoldInput(true)", "nativeCloseApp"), natives.calls());
  }

  @Test
  void dialogAnswerFromAnotherThreadArrivesBetweenFramesAndOnlyOneDialogIsOpen()
      throws InterruptedException {
    DesktopHost host = host(2.0, openDialogs::add);
    host.showCloseDialog();
    host.showCloseDialog();
    assertEquals(1, openDialogs.size(), "a second back key while the dialog is up asks nothing");
    frameAfter(0);
    assertEquals(List.of("nativeHoldInput(true)"), natives.calls(), "the game takes no input");

    Thread user = new Thread(() -> openDialogs.get(0).accept(false));
    user.start();
    user.join();
    assertEquals(List.of("nativeHoldInput(true)"), natives.calls());
    frameAfter(0);
    assertEquals(List.of("nativeHoldInput(true)", "nativeHoldInput(false)", "nativeCancleCloseApp"),
        natives.calls(), "input comes back before the game resumes");

    // A second answer to a dialog already answered changes nothing.
    openDialogs.get(0).accept(true);
    frameAfter(0);
    assertEquals(3, natives.calls().size(), natives.calls().toString());

    natives.clear();
    host.showCloseDialog();
    assertEquals(2, openDialogs.size(), "once answered, the dialog can be asked for again");
    openDialogs.get(1).accept(true);
    frameAfter(0);
    assertEquals(List.of("nativeHoldInput(true)", "nativeCloseApp"), natives.calls());
  }

  @Test
  void inputStaysHeldUntilBothTheDialogAndAVideoAreGone() {
    // The television asks for its video 0.1 s after the tap, so a back key in between opens the
    // dialog first; the other order cannot be excluded either.
    record Case(String name, boolean dialogFirst, boolean answerBeforeVideoEnds,
        List<String> expected) {}
    for (Case c : List.of(
        new Case("dialog, video, stay, video ends", true, true,
            List.of("nativeHoldInput(true)", "nativeOnPause", "nativeCancleCloseApp",
                "nativeOnResume", "nativeHoldInput(false)", "nativePlayMovieEnd")),
        new Case("video, dialog, video ends, stay", false, false,
            List.of("nativeOnPause", "nativeHoldInput(true)", "nativeOnResume",
                "nativePlayMovieEnd", "nativeHoldInput(false)", "nativeCancleCloseApp")))) {
      natives.clear();
      openDialogs.clear();
      DesktopHost host = host(2.0, openDialogs::add);
      if (c.dialogFirst()) {
        host.showCloseDialog();
        host.playVideo(1);
      } else {
        host.playVideo(1);
        host.showCloseDialog();
      }
      frameAfter(0.5);
      if (c.answerBeforeVideoEnds()) {
        openDialogs.get(0).accept(false);
        frameAfter(0);
        frameAfter(2.0);
      } else {
        frameAfter(2.0);
        openDialogs.get(0).accept(false);
        frameAfter(0);
      }
      assertEquals(c.expected(), natives.calls(), c.name());
    }
  }

  @Test
  void aBackKeyOrSpaceKeptFromTheGameSkipsTheVideoOrAnswersStay() {
    List<String> dialogEvents = new ArrayList<>();
    CloseDialog dialog = new CloseDialog() {
      @Override
      public void ask(Consumer<Boolean> answer) {
        dialogEvents.add("ask");
        openDialogs.add(answer);
      }

      @Override
      public void dismiss() {
        dialogEvents.add("dismiss");
      }
    };
    DesktopHost host = host(2.0, dialog);

    host.playVideo(1);
    frameAfter(0.5);
    natives.pressHeldKeys(2);  // Escape and Space, pressed in the game's window
    frameAfter(0);
    assertEquals(concat(TO_BACKGROUND, BACK_AND_END), natives.calls(), "skipped once");
    assertTrue(log().contains("host: video 1 skipped"), log());

    natives.clear();
    host.showCloseDialog();
    frameAfter(0);
    natives.pressHeldKeys(1);
    frameAfter(0);
    assertEquals(List.of("nativeHoldInput(true)", "nativeHoldInput(false)", "nativeCancleCloseApp"),
        natives.calls());
    assertEquals(List.of("ask", "dismiss"), dialogEvents);

    openDialogs.get(0).accept(true);  // a click on the dialog's "yes" that came too late
    frameAfter(0);
    assertEquals(3, natives.calls().size(), natives.calls().toString());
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
    assertEquals(List.of(), natives.calls());
  }

  @Test
  void theLongSoundPlaysFromTheGamesAssetsOnTheHostsPlayerAndStops() {
    RecordingSoundOutput output = RecordingSoundOutput.holdingWrites();
    PrintStream log = new PrintStream(logBytes, true, StandardCharsets.UTF_8);
    DesktopHost host = new DesktopHost(frameQueue, natives, CloseDialog.HEADLESS, screen, log, 2.0,
        new HostSound(output, log), HostSoundTest.resources());
    host.stopEffect();  // harmless before anything plays
    host.playEffect("ListenGame/mp3/s23intro.ogg");
    RecordingSoundOutput.Line line = HostSoundTest.waitForLines(output, 1).get(0);
    assertTrue(line.waitForFirstWrite());
    host.stopEffect();
    assertTrue(line.waitForClose());
    assertTrue(line.aborted());

    host.playEffect("../outside/secret.ogg");
    assertTrue(log().contains("host: ../outside/secret.ogg is not among the game's assets; not played"),
        log());
    assertEquals(1, output.lines().size());
    assertEquals(List.of(), natives.calls(), "the sound needs nothing of the engine");
  }
}
