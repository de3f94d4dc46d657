package org.opposites.bench;

import java.awt.Color;
import java.awt.Frame;
import java.awt.Graphics;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Paths;

/**
 * The memory anchor for the JVM side of the game in a window: a JVM that opens an AWT window,
 * paints it for a while and prints its peak resident memory ("peak" in MiB).
 */
public final class BareAwtWindow {
  private BareAwtWindow() {}

  public static void main(String[] args) throws IOException, InterruptedException {
    Frame frame = new Frame("bare") {
      private static final long serialVersionUID = 1L;

      @Override
      public void paint(Graphics g) {
        g.setColor(new Color(20, 40, 60));
        g.fillRect(0, 0, getWidth(), getHeight());
      }
    };
    frame.setSize(1280, 768);
    frame.setVisible(true);
    for (int i = 0; i < 120; ++i) {
      frame.repaint();
      Thread.sleep(1000 / 60);
    }
    for (String line : Files.readAllLines(Paths.get("/proc/self/status"))) {
      if (line.startsWith("VmHWM:")) {
        long kib = Long.parseLong(line.substring(6).trim().split("\\s+")[0]);
        System.out.println("peak " + kib / 1024.0);
      }
    }
    System.out.flush();
    Runtime.getRuntime().halt(0);
  }
}
