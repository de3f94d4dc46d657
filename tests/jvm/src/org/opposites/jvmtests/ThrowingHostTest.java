package org.opposites.jvmtests;

import static org.junit.jupiter.api.Assertions.assertEquals;

import com.vexmora.nativetools.AndroidToolsForNative;
import org.junit.jupiter.api.Tag;
import org.junit.jupiter.api.Test;
import org.opposites.jvmtests.support.Game;
import org.opposites.jvmtests.support.LibraryTest;

/**
 * A host method that throws must not leave its exception pending: the next JNI call would then
 * run with it, which -Xcheck:jni reports (and the run's output check fails on).
 */
@Tag("engine")
class ThrowingHostTest extends LibraryTest {
  @Test
  void theCallAfterAThrowingHostMethodStillReachesTheHost() {
    Game.atMainMenu();
    host.clear();
    host.failCallsTo("sendMSG_UmengAnalytics");

    // The television sends "movie" (which throws) and right after asks for video 1.
    Game.tap(TelevisionVideoTest.TV_X, TelevisionVideoTest.TV_Y);
    Game.frames(10);
    assertEquals(TelevisionVideoTest.MOVIE_AND_VIDEO_ONE, host.calls());

    AndroidToolsForNative.nativePlayMovieEnd();
    Game.frames(3);
    assertEquals(TelevisionVideoTest.END_SCREEN, Game.layer().type());
  }
}
