package org.opposites.jvmtests;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNull;

import com.vexmora.nativetools.AndroidToolsForNative;
import java.util.List;
import org.junit.jupiter.api.Tag;
import org.junit.jupiter.api.Test;
import org.opposites.engine.EngineNative;
import org.opposites.jvmtests.support.Game;
import org.opposites.jvmtests.support.LibraryTest;
import org.opposites.jvmtests.support.RecordingHost.Call;

/** Needs an engine that has not launched yet, so it runs in a JVM of its own (jvm_launch). */
@Tag("fresh-engine")
class LaunchTest extends LibraryTest {
  private static final List<Call> INTRO_ONLY = List.of(Call.of("sendMSG_PlayVedio"));

  @Test
  void nothingRunsUntilTheHostReportsTheEndOfTheIntroVideoWhichStartsTheMenu() {
    Game.launch();
    // The intro is the argument-less "()V" overload; video 1 would record its number.
    assertEquals(INTRO_ONLY, host.calls());

    // Five seconds of frames, with a tap and the back key, while the host plays the intro.
    Game.frames(120);
    Game.tap(611, 361);
    assertFalse(EngineNative.nativeKeyDown(Game.BACK_KEY), "no screen hears the back key yet");
    Game.frames(180);
    assertNull(Game.sceneOrNull(), "no scene runs during the intro");
    assertEquals(INTRO_ONLY, host.calls());

    AndroidToolsForNative.nativePlayMovieEnd();
    Game.frames(1);
    assertEquals(Game.MAIN_MENU, Game.layer().type());

    // A second report for the same video finds no player waiting and changes nothing.
    AndroidToolsForNative.nativePlayMovieEnd();
    Game.frames(2);
    assertEquals(Game.MAIN_MENU, Game.layer().type());
    assertEquals(INTRO_ONLY, host.calls());

    // The drawing surface made again (a lost context) does not launch the game a second time.
    EngineNative.nativeInit(Game.WIDTH, Game.HEIGHT);
    Game.frames(2);
    assertEquals(Game.MAIN_MENU, Game.layer().type());
    assertEquals(INTRO_ONLY, host.calls());
  }
}
