package org.opposites.jvmtests;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.vexmora.nativetools.AndroidToolsForNative;
import java.util.List;
import org.junit.jupiter.api.Tag;
import org.junit.jupiter.api.Test;
import org.opposites.engine.EngineNative;
import org.opposites.jvmtests.support.Game;
import org.opposites.jvmtests.support.LibraryTest;
import org.opposites.jvmtests.support.RecordingHost.Call;

/** Ends the engine for good, so it runs in a JVM of its own (jvm_close_app). */
@Tag("fresh-engine")
class CloseAppTest extends LibraryTest {
  private static final List<Call> DIALOG = List.of(Call.of("sendMSG_ColoseAPPDialog"));

  @Test
  void theCloseDialogsAnswersStayThenClose() {
    Game.atMainMenu();
    host.clear();

    assertTrue(EngineNative.nativeKeyDown(Game.BACK_KEY), "the menu hears the back key");
    assertEquals(DIALOG, host.calls());

    // "Stay": the menu goes on.
    AndroidToolsForNative.nativeCancleCloseApp();
    double before = tvScale();
    Game.frames(5);
    assertNotEquals(before, tvScale(), "the menu still moves after the dialog said stay");

    host.clear();
    EngineNative.nativeKeyDown(Game.BACK_KEY);
    assertEquals(DIALOG, host.calls(), "the dialog can be asked for again");

    // "Close": the main loop ends, and nothing the host sends afterwards starts it again.
    AndroidToolsForNative.nativeCloseApp();
    assertFalse(EngineNative.nativeRender(), "the frame after closing ends the loop");
    host.clear();
    EngineNative.nativeOnPause();
    EngineNative.nativeOnResume();
    AndroidToolsForNative.nativeCancleCloseApp();
    AndroidToolsForNative.nativePlayMovieEnd();
    Game.tap(TelevisionVideoTest.TV_X, TelevisionVideoTest.TV_Y);
    assertFalse(EngineNative.nativeKeyDown(Game.BACK_KEY), "no screen is left to hear the key");
    for (int i = 0; i < 3; ++i) assertFalse(EngineNative.nativeRender());
    assertEquals(List.of(), host.calls());
  }

  private static double tvScale() {
    return Game.layer().get(TelevisionVideoTest.TV_BUTTON_TAG).scaleX();
  }
}
