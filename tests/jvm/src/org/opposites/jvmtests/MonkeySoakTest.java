package org.opposites.jvmtests;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNotNull;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.vexmora.nativetools.AndroidToolsForNative;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.Set;
import org.junit.jupiter.api.Tag;
import org.junit.jupiter.api.Test;
import org.opposites.engine.EngineNative;
import org.opposites.jvmtests.support.Game;
import org.opposites.jvmtests.support.LibraryTest;
import org.opposites.jvmtests.support.SceneNode;

/**
 * The monkey soak's events played through the entry points a host uses, on the real library
 * under -Xcheck:jni: a run recorded by the C++ driver (opposites_soak run --record, named by
 * OPPOSITES_SOAK_RUN) is played event by event. Every screen must be one of the game's, and
 * the main menu must be a few back keys away at the end. Randomness here is the real one (the
 * contests' draws, the games' clock seeds), so the screens may part from the recording after a
 * while; how long they follow it is printed, not judged.
 */
@Tag("fresh-engine")
class MonkeySoakTest extends LibraryTest {
  private static final Set<String> SCREENS =
      Set.of("LoadingLayer", "VXMainScene", "StudyTargetLayer", "PlayerTVEnd",
          "BigAndSmallFlashcardLayer", "ListenGameScene", "TreeAndSandLayer", "TallShortLayer",
          "BigSmallLayer", "FatThinLayer");
  private static final int BACK_KEYS_HOME = 4;

  /** One line of a run file: the event's words, and the screen recorded after it. */
  private record Step(String[] words, Map<String, Integer> named, String screen) {
    float number(int i) {
      return Float.parseFloat(words[i + 1]);
    }

    int named(String key) {
      return named.getOrDefault(key, 0);
    }
  }

  private int videoRequestsSeen;
  private int videoEndsSent;
  private int dialogsSeen;
  private int dialogsAnswered;

  @Test
  void theRecordedEventsPlayThroughTheHostsEntryPointsOnKnownScreensOnly() throws IOException {
    String runFile = System.getenv("OPPOSITES_SOAK_RUN");
    assertNotNull(runFile, "OPPOSITES_SOAK_RUN names the recorded run");
    List<Step> steps = read(Path.of(runFile));
    assertFalse(steps.isEmpty(), "the recorded run has events");

    Game.atMainMenu();
    int followed = -1;
    for (int i = 0; i < steps.size(); ++i) {
      Step step = steps.get(i);
      play(step);
      String screen = screen();
      assertTrue(SCREENS.contains(screen), "event " + i + " left " + screen + " running");
      if (followed < 0 && !screen.equals(step.screen())) followed = i;
    }
    System.out.printf("monkey soak: %d events; the screens followed the recording for %s%n",
        steps.size(), followed < 0 ? "all of them" : followed + " events");

    goHome();
    assertEquals(Game.MAIN_MENU, screen(), "the main menu is " + BACK_KEYS_HOME + " back keys away");
  }

  private static List<Step> read(Path file) throws IOException {
    List<Step> steps = new ArrayList<>();
    boolean inEvents = false;
    for (String line : Files.readAllLines(file)) {
      if (line.startsWith("#") || line.isBlank()) continue;
      if (!inEvents) {
        inEvents = line.startsWith("events ");
        continue;
      }
      int hash = line.indexOf('#');
      String event = hash < 0 ? line : line.substring(0, hash);
      String print = hash < 0 ? "" : line.substring(hash + 1);
      String screen = "";
      for (String word : print.trim().split(" ")) {
        if (word.startsWith("s=")) screen = word.substring(2);
      }
      List<String> words = new ArrayList<>();
      Map<String, Integer> named = new HashMap<>();
      for (String word : event.trim().split(" +")) {
        int equals = word.indexOf('=');
        if (equals < 0) {
          words.add(word);
        } else {
          named.put(word.substring(0, equals), Integer.parseInt(word.substring(equals + 1)));
        }
      }
      steps.add(new Step(words.toArray(new String[0]), named, screen));
    }
    return steps;
  }

  private void play(Step s) {
    switch (s.words()[0]) {
      case "tap" -> {
        down(0, s.number(0), s.number(1));
        up(0, s.number(0), s.number(1));
      }
      case "drag" -> {
        down(0, s.number(0), s.number(1));
        for (int i = 1; i <= s.named("steps"); ++i) {
          Game.frames(s.named("hold"));
          move(new int[] {0}, s.number(0), s.number(1), s.number(2), s.number(3), i, s.named("steps"));
        }
        Game.frames(s.named("hold"));
        if (s.named("cancel") == 1) {
          EngineNative.nativeTouchesCancel(
              new int[] {0}, new float[] {s.number(2)}, new float[] {Game.HEIGHT - s.number(3)});
        } else {
          up(0, s.number(2), s.number(3));
        }
      }
      case "two" -> {
        down(0, s.number(0), s.number(1));
        down(1, s.number(4), s.number(5));
        for (int i = 1; i <= s.named("steps"); ++i) {
          Game.frames(s.named("hold"));
          move(new int[] {0}, s.number(0), s.number(1), s.number(2), s.number(3), i, s.named("steps"));
          move(new int[] {1}, s.number(4), s.number(5), s.number(6), s.number(7), i, s.named("steps"));
        }
        Game.frames(s.named("hold"));
        if (s.named("order") == 1) {
          up(1, s.number(6), s.number(7));
          up(0, s.number(2), s.number(3));
        } else {
          up(0, s.number(2), s.number(3));
          up(1, s.number(6), s.number(7));
        }
      }
      case "long" -> {
        down(0, s.number(0), s.number(1));
        Game.frames(s.named("hold"));
        up(0, s.number(0), s.number(1));
      }
      case "back" -> EngineNative.nativeKeyDown(Game.BACK_KEY);
      case "background" -> {
        EngineNative.nativeOnPause();
        Game.frames(s.named("hold"));
        EngineNative.nativeOnResume();
      }
      case "video-end" -> endVideo();
      case "dialog-cancel" -> answerStay();
      case "wait" -> {}
      default -> throw new AssertionError("a probe or unknown event in a host run: " + s.words()[0]);
    }
    Game.frames(s.named("w"));
  }

  private static void down(int id, float x, float y) {
    EngineNative.nativeTouchesBegin(id, x, Game.HEIGHT - y);
  }

  private static void up(int id, float x, float y) {
    EngineNative.nativeTouchesEnd(id, x, Game.HEIGHT - y);
  }

  private static void move(int[] id, float x0, float y0, float x1, float y1, int step, int steps) {
    float t = (float) step / steps;
    float x = x0 + (x1 - x0) * t;
    float y = y0 + (y1 - y0) * t;
    EngineNative.nativeTouchesMove(id, new float[] {x}, new float[] {Game.HEIGHT - y});
  }

  private void endVideo() {
    videoEndsSent = host.callsNamed("sendMSG_PlayVedio").size();
    AndroidToolsForNative.nativePlayMovieEnd();
  }

  private void answerStay() {
    dialogsAnswered = host.callsNamed("sendMSG_ColoseAPPDialog").size();
    AndroidToolsForNative.nativeCancleCloseApp();
  }

  /** Back keys until the main menu runs, answering the host's video and dialog as they come. */
  private void goHome() {
    int backKeys = 0;
    for (int pass = 0; pass < 3 * BACK_KEYS_HOME + 6; ++pass) {
      Game.frames(2);
      videoRequestsSeen = host.callsNamed("sendMSG_PlayVedio").size();
      dialogsSeen = host.callsNamed("sendMSG_ColoseAPPDialog").size();
      if (videoRequestsSeen > videoEndsSent) {
        endVideo();
      } else if (dialogsSeen > dialogsAnswered) {
        answerStay();
      } else if (screen().equals("LoadingLayer")) {
        Game.frames(30);
      } else if (screen().equals(Game.MAIN_MENU) || backKeys == BACK_KEYS_HOME) {
        return;
      } else {
        ++backKeys;
        EngineNative.nativeKeyDown(Game.BACK_KEY);
        Game.frames(60);
      }
    }
  }

  private static String screen() {
    SceneNode scene = Game.sceneOrNull();
    if (scene == null) return "no scene";
    if (scene.type().equals("LoadingLayer") || scene.children().isEmpty()) return scene.type();
    return scene.firstChild().type();
  }
}
