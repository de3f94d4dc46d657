package org.opposites.desktop;

import java.awt.GraphicsEnvironment;
import java.util.function.Consumer;

/** Asks the user whether to close the game. The answer (true: close) may come on any thread. */
public interface CloseDialog {
  void ask(Consumer<Boolean> answer);

  /** Takes the dialog away unanswered: the host has taken the answer from elsewhere. */
  default void dismiss() {}

  /** Without a display nobody can answer, and leaving is what the back key asked for. */
  CloseDialog HEADLESS = answer -> answer.accept(true);

  static CloseDialog forThisDesktop(GameLook look) {
    return GraphicsEnvironment.isHeadless() ? HEADLESS : new SwingCloseDialog(look);
  }
}
