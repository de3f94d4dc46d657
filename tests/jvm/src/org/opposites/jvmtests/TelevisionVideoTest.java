package org.opposites.jvmtests;

import static org.junit.jupiter.api.Assertions.assertEquals;

import com.vexmora.nativetools.AndroidToolsForNative;
import java.util.List;
import org.junit.jupiter.api.Tag;
import org.junit.jupiter.api.Test;
import org.opposites.jvmtests.support.Game;
import org.opposites.jvmtests.support.LibraryTest;
import org.opposites.jvmtests.support.RecordingHost.Call;

@Tag("engine")
class TelevisionVideoTest extends LibraryTest {
  static final double TV_X = 611;
  static final double TV_Y = 361;
  static final int TV_BUTTON_TAG = 103;
  static final String END_SCREEN = "PlayerTVEnd";
  static final List<Call> MOVIE_AND_VIDEO_ONE =
      List.of(new Call("sendMSG_UmengAnalytics", "movie"), new Call("sendMSG_PlayVedio", 1));

  @Test
  void eachTimeTheTelevisionAsksForVideoOneAndItsEndPushesTheEndScreen() {
    for (int round = 1; round <= 2; ++round) {
      Game.atMainMenu();
      host.clear();

      Game.tap(TV_X, TV_Y);
      assertEquals(List.of(), host.calls(), "round " + round + ": nothing before 0.1 s have run");
      Game.frames(10);
      assertEquals(MOVIE_AND_VIDEO_ONE, host.calls(), "round " + round);

      // While the host plays the video the menu stays the running scene.
      Game.frames(120);
      assertEquals(Game.MAIN_MENU, Game.layer().type(), "round " + round);

      AndroidToolsForNative.nativePlayMovieEnd();
      Game.frames(3);
      assertEquals(END_SCREEN, Game.layer().type(), "round " + round);
      assertEquals(MOVIE_AND_VIDEO_ONE, host.calls(), "round " + round);
    }
  }
}
