package org.opposites.jvmtests;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotEquals;

import com.vexmora.nativetools.AndroidToolsForNative;
import org.junit.jupiter.api.Tag;
import org.junit.jupiter.api.Test;
import org.opposites.engine.EngineNative;
import org.opposites.jvmtests.support.Game;
import org.opposites.jvmtests.support.LibraryTest;

/** The host's pause and resume reach the background and foreground handlers. */
@Tag("engine")
class LifecycleTest extends LibraryTest {
  private static final String LOADING = "LoadingLayer";

  @Test
  void theLoadingDelayStandsStillInTheBackgroundAndRunsOnInTheForeground() {
    toTheEndScreen();
    // The end screen's back key leaves through the loading screen (0.6 s, that is 36 frames).
    EngineNative.nativeKeyDown(Game.BACK_KEY);
    Game.frames(18);
    assertEquals(LOADING, Game.scene().type());

    EngineNative.nativeOnPause();
    Game.frames(300);
    assertEquals(LOADING, Game.scene().type(), "the delay does not run in the background");
    // The close dialog's "stay" answer resumes the director, but the frames stay stopped
    // until the app itself comes back.
    AndroidToolsForNative.nativeCancleCloseApp();
    Game.frames(60);
    assertEquals(LOADING, Game.scene().type(), "a dialog answer does not wake a backgrounded game");

    EngineNative.nativeOnResume();
    Game.frames(10);
    assertEquals(LOADING, Game.scene().type(), "the rest of the delay runs after coming back");
    Game.frames(20);
    assertEquals(Game.MAIN_MENU, Game.layer().type());
  }

  @Test
  void theMenuStopsInTheBackgroundAndMovesAgainInTheForeground() {
    Game.atMainMenu();
    EngineNative.nativeOnPause();
    double paused = tvScale();
    Game.frames(30);
    assertEquals(paused, tvScale(), "the television's pulse stands still in the background");

    EngineNative.nativeOnResume();
    Game.frames(2);
    assertNotEquals(paused, tvScale(), "the television pulses again");
  }

  private static double tvScale() {
    return Game.layer().get(TelevisionVideoTest.TV_BUTTON_TAG).scaleX();
  }

  private void toTheEndScreen() {
    Game.atMainMenu();
    Game.tap(TelevisionVideoTest.TV_X, TelevisionVideoTest.TV_Y);
    Game.frames(10);
    AndroidToolsForNative.nativePlayMovieEnd();
    Game.frames(3);
    assertEquals(TelevisionVideoTest.END_SCREEN, Game.layer().type());
  }
}
