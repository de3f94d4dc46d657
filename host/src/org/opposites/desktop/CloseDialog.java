package org.opposites.desktop;

import java.awt.GraphicsEnvironment;
import java.util.function.Consumer;
import javax.swing.JOptionPane;
import javax.swing.SwingUtilities;

/** Asks the user whether to close the game. The answer (true: close) may come on any thread. */
public interface CloseDialog {
  void ask(Consumer<Boolean> answer);

  /** Without a display nobody can answer, and leaving is what the back key asked for. */
  CloseDialog HEADLESS = answer -> answer.accept(true);

  /** A yes/no dialog on the Swing thread, so frames keep running while it is open. */
  CloseDialog SWING = answer -> SwingUtilities.invokeLater(() -> {
    boolean close;
    try {
      int choice = JOptionPane.showConfirmDialog(null, "Close the game?", "Opposites",
          JOptionPane.YES_NO_OPTION, JOptionPane.QUESTION_MESSAGE);
      close = choice == JOptionPane.YES_OPTION;
    } catch (RuntimeException | Error e) {
      // A display that went away: same as headless.
      System.err.println("host: cannot show the close dialog (" + e + "), closing");
      close = true;
    }
    answer.accept(close);
  });

  static CloseDialog forThisDesktop() {
    return GraphicsEnvironment.isHeadless() ? HEADLESS : SWING;
  }
}
