package org.opposites.desktop;

import java.awt.BasicStroke;
import java.awt.Color;
import java.awt.Dimension;
import java.awt.Graphics;
import java.awt.Graphics2D;
import java.awt.GraphicsDevice;
import java.awt.GraphicsEnvironment;
import java.awt.event.ActionEvent;
import java.awt.event.FocusAdapter;
import java.awt.event.FocusEvent;
import java.awt.event.KeyEvent;
import java.awt.geom.RoundRectangle2D;
import java.util.function.Consumer;
import javax.swing.AbstractAction;
import javax.swing.JButton;
import javax.swing.JComponent;
import javax.swing.JFrame;
import javax.swing.KeyStroke;
import javax.swing.SwingUtilities;

/**
 * The close dialog as a signboard of the game: the question in both languages on a cream strip,
 * and two big buttons, "Yes 是" (close) and "No 否" (stay). "No" has the focus, so a stray key
 * does not end the game; Escape, the back key, also answers no.
 */
final class SwingCloseDialog implements CloseDialog {
  static final String QUESTION = "Close the game? 退出游戏？";
  private static final int WIDTH = 720;
  private static final int HEIGHT = 360;
  private static final int BUTTON_WIDTH = 220;
  private static final int BUTTON_HEIGHT = 96;

  private final GameLook look;
  // Touched on the Swing thread only.
  private JFrame frame;
  private JButton stay;
  private Consumer<Boolean> pending;

  SwingCloseDialog(GameLook look) {
    this.look = look;
  }

  @Override
  public void ask(Consumer<Boolean> answer) {
    SwingUtilities.invokeLater(() -> {
      pending = answer;
      try {
        if (frame == null) frame = buildFrame();
        frame.setVisible(true);
        frame.toFront();
        stay.requestFocusInWindow();
      } catch (RuntimeException | Error e) {
        // A display that went away: nobody can answer, as headless.
        System.err.println("host: cannot show the close dialog (" + e + "), closing");
        answer(true);
      }
    });
  }

  @Override
  public void dismiss() {
    SwingUtilities.invokeLater(() -> {
      if (frame != null) frame.setVisible(false);
      pending = null;
    });
  }

  private void answer(boolean close) {
    if (frame != null) frame.setVisible(false);
    Consumer<Boolean> answer = pending;
    pending = null;
    if (answer != null) answer.accept(close);
  }

  private JFrame buildFrame() {
    JFrame window = new JFrame("Opposites");
    window.setUndecorated(true);
    window.setAlwaysOnTop(true);
    window.setDefaultCloseOperation(JFrame.DO_NOTHING_ON_CLOSE);

    JComponent board = new JComponent() {
      private static final long serialVersionUID = 1L;

      @Override
      protected void paintComponent(Graphics g) {
        paintBoard((Graphics2D) g.create());
      }
    };
    board.setLayout(null);
    board.setPreferredSize(new Dimension(WIDTH, HEIGHT));
    JButton close = button("Yes 是", GameLook.ORANGE, () -> answer(true));
    stay = button("No 否", GameLook.GREEN, () -> answer(false));
    int buttonY = HEIGHT - BUTTON_HEIGHT - 44;
    close.setBounds(WIDTH / 2 - BUTTON_WIDTH - 30, buttonY, BUTTON_WIDTH, BUTTON_HEIGHT);
    stay.setBounds(WIDTH / 2 + 30, buttonY, BUTTON_WIDTH, BUTTON_HEIGHT);
    board.add(close);
    board.add(stay);

    bindKey(board, KeyEvent.VK_ESCAPE, "stay", () -> answer(false));
    bindKey(board, KeyEvent.VK_LEFT, "to close", close::requestFocusInWindow);
    bindKey(board, KeyEvent.VK_RIGHT, "to stay", stay::requestFocusInWindow);
    bindKey(board, KeyEvent.VK_ENTER, "press", () -> {
      if (close.isFocusOwner()) close.doClick();
      if (stay.isFocusOwner()) stay.doClick();
    });

    window.setContentPane(board);
    window.pack();
    GraphicsDevice screen =
        GraphicsEnvironment.getLocalGraphicsEnvironment().getDefaultScreenDevice();
    if (screen.isWindowTranslucencySupported(GraphicsDevice.WindowTranslucency.PERPIXEL_TRANSPARENT)) {
      window.setShape(new RoundRectangle2D.Double(0, 0, WIDTH, HEIGHT, 88, 88));
    }
    window.setLocationRelativeTo(null);
    return window;
  }

  private static void bindKey(JComponent on, int key, String name, Runnable action) {
    on.getInputMap(JComponent.WHEN_IN_FOCUSED_WINDOW).put(KeyStroke.getKeyStroke(key, 0), name);
    on.getActionMap().put(name, new AbstractAction() {
      private static final long serialVersionUID = 1L;

      @Override
      public void actionPerformed(ActionEvent e) {
        action.run();
      }
    });
  }

  private void paintBoard(Graphics2D g) {
    GameLook.smooth(g);
    g.setColor(GameLook.OUTLINE);
    g.fillRect(0, 0, WIDTH, HEIGHT);
    GameLook.plank(g, 2, 2, WIDTH - 4, HEIGHT - 4, 44);
    g.setColor(GameLook.WOOD_DARK);
    g.setStroke(new BasicStroke(4));
    g.drawLine(40, 150, WIDTH - 40, 150);
    GameLook.pill(g, 50, 46, WIDTH - 100, 76, GameLook.CREAM, 4);
    look.text(g, QUESTION, 40, GameLook.NAVY, null, WIDTH / 2.0, 84);
    g.dispose();
  }

  /** A button in the look of the end screen's buttons; a yellow ring shows the focus. */
  private JButton button(String label, Color colour, Runnable action) {
    JButton button = new JButton(label) {
      private static final long serialVersionUID = 1L;

      @Override
      protected void paintComponent(Graphics g) {
        Graphics2D g2 = (Graphics2D) g.create();
        GameLook.smooth(g2);
        int w = getWidth();
        int h = getHeight();
        boolean pressed = getModel().isArmed() && getModel().isPressed();
        int sink = pressed ? 4 : 0;
        RoundRectangle2D face = new RoundRectangle2D.Double(6, 6 + sink, w - 12, h - 16, 40, 40);
        g2.setColor(colour.darker());
        g2.fill(new RoundRectangle2D.Double(6, 10, w - 12, h - 16, 40, 40));
        g2.setColor(colour);
        g2.fill(face);
        g2.setColor(isFocusOwner() ? GameLook.YELLOW : GameLook.OUTLINE);
        g2.setStroke(new BasicStroke(isFocusOwner() ? 7 : 4));
        g2.draw(face);
        look.text(g2, label, 38, GameLook.WHITE, GameLook.OUTLINE, w / 2.0, h / 2.0 - 2 + sink);
        g2.dispose();
      }
    };
    button.setContentAreaFilled(false);
    button.setBorderPainted(false);
    button.setFocusPainted(false);
    button.addActionListener(e -> action.run());
    button.addFocusListener(new FocusAdapter() {
      @Override
      public void focusGained(FocusEvent e) {
        button.repaint();
      }

      @Override
      public void focusLost(FocusEvent e) {
        button.repaint();
      }
    });
    return button;
  }
}
