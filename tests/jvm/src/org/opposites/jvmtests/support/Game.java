package org.opposites.jvmtests.support;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.vexmora.nativetools.AndroidToolsForNative;
import java.util.Map;
import org.opposites.engine.EngineNative;

/**
 * Drives the one engine of this JVM the way a host does, on the calling thread, one fixed 1/60 s
 * frame per render. The surface is 1280 x 768 pixels, the design size, so a design point (x, y)
 * is the window pixel (x, 768 - y).
 */
public final class Game {
  public static final int WIDTH = 1280;
  public static final int HEIGHT = 768;
  public static final double FRAME = 1.0 / 60;
  public static final int BACK_KEY = 4;
  /** Frames enough for the loading screen's 0.6 s and the scene change after it. */
  public static final int LOADING_FRAMES = 45;

  /** The layer class of the first scene, the main menu. */
  public static final String MAIN_MENU = "VXMainScene";

  private static boolean launched;

  private Game() {}

  /** Starts the engine: the launch handler runs and asks the installed host for the intro. */
  public static void launch() {
    if (launched) throw new IllegalStateException("the engine of this JVM has already launched");
    launched = true;
    EngineNative.nativeSetFixedStep(FRAME);
    EngineNative.nativeInit(WIDTH, HEIGHT);
  }

  /**
   * Brings the game to a running main menu: launches and ends the intro the first time, and from
   * any screen whose device back key leads to the menu, goes back.
   */
  public static SceneNode atMainMenu() {
    if (!launched) {
      launch();
      AndroidToolsForNative.nativePlayMovieEnd();
      frames(2);
    }
    if (!isMainMenu()) {
      EngineNative.nativeKeyDown(BACK_KEY);
      frames(LOADING_FRAMES);
    }
    SceneNode layer = layer();
    assertEquals(MAIN_MENU, layer.type(), "the main menu runs");
    return layer;
  }

  public static boolean isMainMenu() {
    SceneNode scene = sceneOrNull();
    return scene != null && !scene.children().isEmpty()
        && MAIN_MENU.equals(scene.firstChild().type());
  }

  /** Renders n frames; each must answer that the loop goes on. */
  public static void frames(int n) {
    for (int i = 0; i < n; ++i) {
      assertTrue(EngineNative.nativeRender(), "the main loop ends at frame " + (i + 1) + " of " + n);
    }
  }

  /** The running scene, or null when none runs. */
  public static SceneNode sceneOrNull() {
    Object dump = Json.parse(EngineNative.nativeDumpScene());
    @SuppressWarnings("unchecked")
    Object scene = ((Map<String, Object>) dump).get("scene");
    return scene == null ? null : SceneNode.of(scene);
  }

  public static SceneNode scene() {
    SceneNode scene = sceneOrNull();
    if (scene == null) throw new AssertionError("no scene runs");
    return scene;
  }

  /** The running scene's first child: the screen's layer. */
  public static SceneNode layer() {
    return scene().firstChild();
  }

  /** A touch that begins and ends at one design point. */
  public static void tap(double designX, double designY) {
    press(designX, designY);
    release(designX, designY);
  }

  public static void press(double designX, double designY) {
    EngineNative.nativeTouchesBegin(0, (float) designX, (float) (HEIGHT - designY));
  }

  public static void release(double designX, double designY) {
    EngineNative.nativeTouchesEnd(0, (float) designX, (float) (HEIGHT - designY));
  }
}
