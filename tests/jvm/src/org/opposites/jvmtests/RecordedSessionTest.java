package org.opposites.jvmtests;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNotNull;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.io.IOException;
import java.io.OutputStream;
import java.io.PrintStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.Set;
import java.util.TreeSet;
import java.util.function.Consumer;
import org.junit.jupiter.api.Tag;
import org.junit.jupiter.api.Test;
import org.opposites.desktop.DesktopHost;
import org.opposites.desktop.FrameQueue;
import org.opposites.desktop.NativeCalls;
import org.opposites.engine.EngineNative;
import org.opposites.host.Hosts;
import org.opposites.jvmtests.support.Game;
import org.opposites.jvmtests.support.LibraryTest;
import org.opposites.jvmtests.support.RecordingVideoScreen;

/**
 * A scripted session through every screen of the game, played by the desktop host on the real
 * library and recorded as a player's would be (--record): frames of uneven length, the host's
 * placeholder video and its close dialog, touches and back keys. The recording is written to
 * OPPOSITES_RECORD_SESSION; the test after this one (replay_jvm_session) plays it again
 * headlessly and requires every fingerprint equal.
 */
@Tag("fresh-engine")
class RecordedSessionTest extends LibraryTest {
  private static final Set<String> EVERY_SCREEN = Set.of("LoadingLayer", "VXMainScene",
      "StudyTargetLayer", "PlayerTVEnd", "BigAndSmallFlashcardLayer", "ListenGameScene",
      "TreeAndSandLayer", "TallShortLayer", "BigSmallLayer", "FatThinLayer");
  private static final double VIDEO_SECONDS = 0.2;

  private long nowNanos;
  private long frame;
  private final FrameQueue frameQueue = new FrameQueue(() -> nowNanos);
  private final List<Consumer<Boolean>> dialogs = new ArrayList<>();

  @Test
  void aSessionThroughEveryScreenIsRecordedWhole() throws IOException {
    String file = System.getenv("OPPOSITES_RECORD_SESSION");
    assertNotNull(file, "OPPOSITES_RECORD_SESSION names the recording to write");
    Files.createDirectories(Path.of(file).toAbsolutePath().getParent());
    Hosts.install(new DesktopHost(frameQueue, NativeCalls.LIBRARY, dialogs::add,
        new RecordingVideoScreen(), new PrintStream(OutputStream.nullOutputStream()),
        VIDEO_SECONDS));

    EngineNative.nativeRecordTo(file);
    EngineNative.nativeInit(Game.WIDTH, Game.HEIGHT);
    frames(30);  // the intro video plays and ends
    assertEquals(Game.MAIN_MENU, Game.layer().type());

    tap(97, 484);  // learn
    frames(60);
    drag(900, 400, 300, 420);
    frames(40);
    back(60);

    tap(321, 410);  // listen
    frames(60);
    tap(640, 384);
    frames(90);
    back(60);

    tap(945, 463);  // practice
    frames(60);
    drag(300, 300, 640, 500);
    frames(30);
    back(60);

    tap(1178, 415);  // play: tall and short, then the two others through the switches
    frames(60);
    for (int i = 0; i < 3; ++i) tap(450, 676);
    frames(120);
    tap(59, 57);
    frames(60);
    tap(161, 57);
    frames(60);
    back(60);

    tap(1159, 714);  // parents
    frames(30);
    back(60);

    tap(611, 361);  // the television: its video, then the end screen
    frames(40);
    back(60);

    back(5);  // the close dialog: stay
    assertEquals(1, dialogs.size());
    dialogs.get(0).accept(false);
    frames(10);
    back(5);  // and now leave
    assertEquals(2, dialogs.size());
    dialogs.get(1).accept(true);
    while (frame()) {
      assertTrue(frame < 100000, "the game ends after the dialog says close");
    }

    String text = Files.readString(Path.of(file));
    assertTrue(text.matches("(?s).*\nend [0-9]+ [0-9a-f]{8}\n"), "the recording is closed whole");
    Set<String> shown = new TreeSet<>();
    for (String line : text.split("\n")) {
      int at = line.indexOf(" s=");
      if (line.startsWith("f") && at > 0) shown.add(line.substring(at + 3));
    }
    assertTrue(shown.containsAll(EVERY_SCREEN), "screens recorded: " + shown);
    assertFalse(text.contains("\ncrashed "));
  }

  /** One frame as the launcher runs it: the host's due work, then the game, of uneven length. */
  private boolean frame() {
    double seconds = 1.0 / 60 + ((frame++ % 5) - 2) * 0.0007;
    nowNanos += (long) (seconds * 1e9);
    frameQueue.runDue();
    EngineNative.nativeSetFixedStep(seconds);
    return EngineNative.nativeRender();
  }

  private void frames(int n) {
    for (int i = 0; i < n; ++i) assertTrue(frame(), "the game runs");
  }

  private static void tap(double x, double y) {
    EngineNative.nativeTouchesBegin(0, (float) x, (float) (Game.HEIGHT - y));
    EngineNative.nativeTouchesEnd(0, (float) x, (float) (Game.HEIGHT - y));
  }

  private void drag(double x0, double y0, double x1, double y1) {
    EngineNative.nativeTouchesBegin(1, (float) x0, (float) (Game.HEIGHT - y0));
    for (int i = 1; i <= 6; ++i) {
      frame();
      double t = i / 6.0;
      EngineNative.nativeTouchesMove(new int[] {1}, new float[] {(float) (x0 + (x1 - x0) * t)},
          new float[] {(float) (Game.HEIGHT - (y0 + (y1 - y0) * t))});
    }
    EngineNative.nativeTouchesEnd(1, (float) x1, (float) (Game.HEIGHT - y1));
  }

  private void back(int thenFrames) {
    EngineNative.nativeKeyDown(Game.BACK_KEY);
    frames(thenFrames);
  }
}
