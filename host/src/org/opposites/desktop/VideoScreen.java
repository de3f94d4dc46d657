package org.opposites.desktop;

import java.awt.GraphicsEnvironment;

/**
 * What the desktop shows while a placeholder video plays, in place of the device's video player.
 * {@link #show} and {@link #close} come from the frame thread; {@code skip} may run on any thread.
 */
public interface VideoScreen {
  /**
   * Shows the video of that name (in English and in Chinese), which lasts {@code seconds}, in
   * place of any video shown so far. {@code skip} runs when the user skips it.
   */
  void show(String name, String chineseName, double seconds, Runnable skip);

  /** Takes the video away; harmless when none is shown. */
  void close();

  /** Without a display there is nothing to show, and nobody to skip. */
  VideoScreen NONE = new VideoScreen() {
    @Override
    public void show(String name, String chineseName, double seconds, Runnable skip) {}

    @Override
    public void close() {}
  };

  static VideoScreen forThisDesktop(GameLook look) {
    return GraphicsEnvironment.isHeadless() ? NONE : new SwingVideoScreen(look);
  }
}
