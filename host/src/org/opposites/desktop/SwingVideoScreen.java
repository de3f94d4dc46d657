package org.opposites.desktop;

import java.awt.Dimension;
import java.awt.GradientPaint;
import java.awt.Graphics;
import java.awt.Graphics2D;
import java.awt.GraphicsEnvironment;
import java.awt.Rectangle;
import java.awt.event.ActionEvent;
import java.awt.event.KeyEvent;
import java.awt.event.MouseAdapter;
import java.awt.event.MouseEvent;
import java.awt.image.BufferedImage;
import java.util.Locale;
import java.util.Optional;
import javax.swing.AbstractAction;
import javax.swing.JComponent;
import javax.swing.JFrame;
import javax.swing.KeyStroke;
import javax.swing.SwingUtilities;
import javax.swing.Timer;

/**
 * The placeholder video as a window over the game: the end screen's theatre with the menu's
 * television in it, the video's name on the television, a bar that fills as the video runs, and
 * a line saying how to skip. A click, Escape or Space skips.
 */
final class SwingVideoScreen implements VideoScreen {
  private static final double DESIGN_WIDTH = 1280;
  private static final double DESIGN_HEIGHT = 768;
  private static final double TV_SCALE = 1.25;
  // The picture area of the television art, in the art's pixels.
  private static final Rectangle TV_PICTURE = new Rectangle(58, 100, 296, 224);
  private static final int REPAINTS_PER_SECOND = 30;

  private final GameLook look;
  // Everything below is touched on the Swing thread only.
  private JFrame frame;
  private Optional<BufferedImage> backdrop;
  private Optional<BufferedImage> television;
  private Timer repaints;
  private String name = "";
  private String chineseName = "";
  private double seconds;
  private long startNanos;
  private Runnable skip = () -> {};

  SwingVideoScreen(GameLook look) {
    this.look = look;
  }

  @Override
  public void show(String name, String chineseName, double seconds, Runnable skip) {
    SwingUtilities.invokeLater(() -> {
      this.name = name;
      this.chineseName = chineseName;
      this.seconds = seconds;
      this.skip = skip;
      this.startNanos = System.nanoTime();
      try {
        if (frame == null) frame = buildFrame();
        frame.setVisible(true);
        frame.toFront();
        frame.requestFocus();
        repaints.start();
        frame.repaint();
      } catch (RuntimeException | Error e) {
        // Nothing to show it on: the video still ends on its own.
        System.err.println("host: cannot show the video window (" + e + ")");
      }
    });
  }

  @Override
  public void close() {
    SwingUtilities.invokeLater(() -> {
      if (frame == null) return;
      repaints.stop();
      frame.setVisible(false);
      skip = () -> {};
    });
  }

  private JFrame buildFrame() {
    backdrop = look.picture("UnitMenu/image/tvendbg.jpg");
    television = look.picture("UnitMenu/image/dianshi0001.png");

    JFrame window = new JFrame("Opposites: video");
    window.setUndecorated(true);
    window.setAlwaysOnTop(true);
    window.setDefaultCloseOperation(JFrame.DO_NOTHING_ON_CLOSE);
    JComponent picture = new JComponent() {
      private static final long serialVersionUID = 1L;

      @Override
      protected void paintComponent(Graphics g) {
        paintVideo((Graphics2D) g.create(), getWidth(), getHeight());
      }
    };
    Rectangle screen = GraphicsEnvironment.getLocalGraphicsEnvironment().getMaximumWindowBounds();
    double fit = Math.min(1, Math.min(screen.width / DESIGN_WIDTH, screen.height / DESIGN_HEIGHT));
    picture.setPreferredSize(
        new Dimension((int) (DESIGN_WIDTH * fit), (int) (DESIGN_HEIGHT * fit)));
    picture.addMouseListener(new MouseAdapter() {
      @Override
      public void mouseReleased(MouseEvent e) {
        skip.run();
      }
    });
    for (int key : new int[] {KeyEvent.VK_ESCAPE, KeyEvent.VK_SPACE}) {
      picture.getInputMap(JComponent.WHEN_IN_FOCUSED_WINDOW)
          .put(KeyStroke.getKeyStroke(key, 0), "skip");
    }
    picture.getActionMap().put("skip", new AbstractAction() {
      private static final long serialVersionUID = 1L;

      @Override
      public void actionPerformed(ActionEvent e) {
        skip.run();
      }
    });
    window.setContentPane(picture);
    window.pack();
    window.setLocationRelativeTo(null);
    repaints = new Timer(1000 / REPAINTS_PER_SECOND, e -> picture.repaint());
    return window;
  }

  private double progress() {
    if (!(seconds > 0)) return 1;
    return Math.min(1, (System.nanoTime() - startNanos) / (seconds * 1e9));
  }

  private void paintVideo(Graphics2D g, int width, int height) {
    GameLook.smooth(g);
    g.scale(width / DESIGN_WIDTH, height / DESIGN_HEIGHT);
    int w = (int) DESIGN_WIDTH;
    int h = (int) DESIGN_HEIGHT;

    if (backdrop.isPresent()) {
      g.drawImage(backdrop.get(), 0, 0, w, h, null);
    } else {
      g.setPaint(new GradientPaint(0, 0, GameLook.NIGHT_TOP, 0, h, GameLook.NIGHT_BOTTOM));
      g.fillRect(0, 0, w, h);
    }

    // The television, with the video's name where its picture is.
    double tvWidth = 460 * TV_SCALE;
    double tvHeight = 380 * TV_SCALE;
    double tvX = (w - tvWidth) / 2;
    double tvY = 40;
    if (television.isPresent()) {
      g.drawImage(television.get(), (int) tvX, (int) tvY, (int) tvWidth, (int) tvHeight, null);
    }
    double pictureX = tvX + TV_PICTURE.getCenterX() * TV_SCALE;
    double pictureY = tvY + TV_PICTURE.getCenterY() * TV_SCALE;
    look.text(g, name, 64, GameLook.WHITE, GameLook.OUTLINE, pictureX, pictureY - 34);
    look.text(g, chineseName, 52, GameLook.YELLOW, GameLook.OUTLINE, pictureX, pictureY + 42);

    // How far the video has run, on a wooden bar under the television.
    double barWidth = 640;
    double barX = (w - barWidth) / 2;
    double barY = 560;
    GameLook.pill(g, barX, barY, barWidth, 48, GameLook.WOOD_DARK, 5);
    double fill = (barWidth - 16) * progress();
    if (fill >= 32) GameLook.pill(g, barX + 8, barY + 8, fill, 32, GameLook.YELLOW, 3);
    look.text(g, String.format(Locale.ROOT, "%.1f / %.1f s", progress() * seconds, seconds), 24,
        GameLook.WHITE, GameLook.OUTLINE, w / 2.0, barY + 24);

    look.text(g, "Click, Esc or Space to skip   点一下跳过", 30, GameLook.WHITE, GameLook.OUTLINE,
        w / 2.0, 660);
    g.dispose();
  }
}
