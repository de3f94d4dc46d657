package org.opposites.jvmtests;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.io.OutputStream;
import java.io.PrintStream;
import java.util.ArrayList;
import java.util.List;
import java.util.function.Consumer;
import java.util.stream.Stream;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Tag;
import org.junit.jupiter.api.Test;
import org.opposites.desktop.DesktopHost;
import org.opposites.desktop.FrameQueue;
import org.opposites.desktop.HostSound;
import org.opposites.desktop.NativeCalls;
import org.opposites.engine.EngineNative;
import org.opposites.host.Hosts;
import org.opposites.jvmtests.support.Game;
import org.opposites.jvmtests.support.LibraryTest;
import org.opposites.jvmtests.support.RecordingHost;
import org.opposites.jvmtests.support.RecordingHost.Call;
import org.opposites.jvmtests.support.RecordingSoundOutput;
import org.opposites.jvmtests.support.RecordingVideoScreen;

/**
 * The desktop host on the real library: while its video or its close dialog covers the game, no
 * tap and no back key reaches the game. Frames run as the launcher runs them, the host's queued
 * work first.
 */
@Tag("engine")
class DesktopHostGameTest extends LibraryTest {
  private static final double LEARN_X = 97;
  private static final double LEARN_Y = 484;
  private static final double PARENTS_X = 1159;
  private static final double PARENTS_Y = 714;
  private static final double LISTEN_X = 321;
  private static final double LISTEN_Y = 400;
  private static final double LISTEN_OK_X = 1045;
  private static final double LISTEN_OK_Y = 205;
  private static final long FRAME_NANOS = (long) (Game.FRAME * 1e9);
  private static final List<Call> DIALOG = List.of(Call.of("sendMSG_ColoseAPPDialog"));

  private long nowNanos;
  private final FrameQueue frameQueue = new FrameQueue(() -> nowNanos);
  private final RecordingVideoScreen screen = new RecordingVideoScreen();
  private final List<Consumer<Boolean>> dialogs = new ArrayList<>();
  private RecordingHost recorder;

  @BeforeEach
  void installTheDesktopHostAtTheMenu() {
    Game.atMainMenu();  // with the plain recording host: the intro, if any, has been ended by hand
    DesktopHost desktop = new DesktopHost(frameQueue, NativeCalls.LIBRARY, dialogs::add, screen,
        new PrintStream(OutputStream.nullOutputStream()), DesktopHost.DEFAULT_VIDEO_SECONDS);
    recorder = new RecordingHost(desktop);
    Hosts.install(recorder);
  }

  @AfterEach
  void leaveTheEngineUncovered() {
    // Should a test stop half way, the next ones still find a game in the foreground.
    EngineNative.nativeHoldInput(false);
    EngineNative.nativeOnResume();
  }

  private void frames(int n) {
    for (int i = 0; i < n; ++i) {
      nowNanos += FRAME_NANOS;
      frameQueue.runDue();
      Game.frames(1);
    }
  }

  private static void tapEverythingAndPressBack() {
    Game.tap(LEARN_X, LEARN_Y);
    Game.tap(TelevisionVideoTest.TV_X, TelevisionVideoTest.TV_Y);
    Game.tap(PARENTS_X, PARENTS_Y);
    assertFalse(EngineNative.nativeKeyDown(Game.BACK_KEY), "no screen hears the back key");
  }

  /** The scene dump without what the menu's own animations move. */
  private static String stillParts() {
    return EngineNative.nativeDumpScene()
        .replaceAll("\"(x|y|scaleX|scaleY|rotation|opacity)\":[-+0-9.eE]+,?", "");
  }

  @Test
  void theListenGamesIntroductionPlaysOnTheHostsOwnPlayerUntilTheStartButton() {
    RecordingSoundOutput output = RecordingSoundOutput.holdingWrites();
    PrintStream quiet = new PrintStream(OutputStream.nullOutputStream());
    Hosts.install(new DesktopHost(frameQueue, NativeCalls.LIBRARY, dialogs::add, screen, quiet,
        DesktopHost.DEFAULT_VIDEO_SECONDS, new HostSound(output, quiet), HostSoundTest.resources()));
    Game.tap(LISTEN_X, LISTEN_Y);
    frames(Game.LOADING_FRAMES + 5);
    assertEquals("ListenGameScene", Game.layer().type());
    RecordingSoundOutput.Line intro = HostSoundTest.waitForLines(output, 1).get(0);
    assertTrue(intro.waitForFirstWrite(), "the introduction plays as the game enters the stage");
    assertFalse(intro.aborted());

    Game.tap(LISTEN_OK_X, LISTEN_OK_Y);
    frames(2);
    assertTrue(intro.waitForClose());
    assertTrue(intro.aborted(), "the start button stops it at once");
    assertEquals(1, output.lines().size());
  }

  @Test
  void duringAVideoNothingReachesTheGameAndASkipShowsTheEndScreen() {
    Game.tap(TelevisionVideoTest.TV_X, TelevisionVideoTest.TV_Y);
    frames(10);
    assertEquals(TelevisionVideoTest.MOVIE_AND_VIDEO_ONE, recorder.calls());
    frames(1);
    String before = EngineNative.nativeDumpScene();

    tapEverythingAndPressBack();
    frames(60);
    assertEquals(before, EngineNative.nativeDumpScene(), "the game stands still and untouched");
    assertEquals(TelevisionVideoTest.MOVIE_AND_VIDEO_ONE, recorder.calls());

    screen.lastSkip().run();
    frames(3);
    assertEquals(TelevisionVideoTest.END_SCREEN, Game.layer().type());
    frames(60);
    assertEquals(TelevisionVideoTest.END_SCREEN, Game.layer().type(), "nothing lands on top");
    assertEquals(TelevisionVideoTest.MOVIE_AND_VIDEO_ONE, recorder.calls());
  }

  @Test
  void whileTheCloseDialogIsOpenNothingReachesTheGameAndStayGivesInputBack() {
    assertTrue(EngineNative.nativeKeyDown(Game.BACK_KEY));
    assertEquals(DIALOG, recorder.calls());
    assertEquals(1, dialogs.size());
    // A finger already on "learn" when the dialog covers the game is cancelled, not clicked.
    Game.press(LEARN_X, LEARN_Y);
    frames(1);
    String before = stillParts();

    tapEverythingAndPressBack();
    frames(60);
    assertEquals(DIALOG, recorder.calls(), "no second dialog, no activity, no video");
    assertEquals(before, stillParts());
    assertEquals(Game.MAIN_MENU, Game.layer().type());

    dialogs.get(0).accept(false);
    frames(1);
    Game.release(LEARN_X, LEARN_Y);
    frames(10);
    assertEquals(DIALOG, recorder.calls(), "the finger lifted after the dialog clicks nothing");
    Game.tap(LEARN_X, LEARN_Y);
    frames(10);
    assertEquals(Stream.concat(DIALOG.stream(),
        Stream.of(new Call("sendMSG_UmengAnalytics", "learn"))).toList(), recorder.calls());
    frames(Game.LOADING_FRAMES);
  }
}
