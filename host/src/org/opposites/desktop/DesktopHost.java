package org.opposites.desktop;

import java.io.PrintStream;
import java.net.NetworkInterface;
import java.nio.file.Path;
import java.net.SocketException;
import java.util.Collections;
import java.util.Enumeration;
import java.util.Locale;
import org.opposites.host.Host;

/**
 * The host on a desktop. It behaves as the device's host does around its own screens: while a
 * placeholder video plays, the game is in the background and takes no input, and comes back just
 * before the end is reported; while the close dialog is open, no input reaches the game either.
 * The one long sound the game asks for is played by a player of the host's own. Everything else
 * is written to the log.
 *
 * <p>Host calls come on the frame thread inside a native frame, so every native call goes through
 * the frame queue and runs between frames. The state below is the frame thread's alone; the
 * windows' answers come on other threads and are posted to the queue.
 */
public final class DesktopHost implements Host {
  public static final double DEFAULT_VIDEO_SECONDS = 2.0;

  private final FrameQueue frameQueue;
  private final NativeCalls natives;
  private final CloseDialog closeDialog;
  private final VideoScreen videoScreen;
  private final PrintStream log;
  private final double videoSeconds;
  private final HostSound sound;  // null: the sound is only logged
  private final Path resources;

  /** One request to play a video; {@code end} is its scheduled natural end. */
  private static final class Video {
    final String name;
    FrameQueue.Scheduled end;

    Video(String name) {
      this.name = name;
    }
  }

  private Video playing;
  private boolean inBackground;
  private Object openDialog;  // a token per dialog asked for, null when none is open
  private boolean inputHeld;
  private boolean takingHeldKeys;

  /** A host that only logs the sound the game asks for. */
  public DesktopHost(FrameQueue frameQueue, NativeCalls natives, CloseDialog closeDialog,
      VideoScreen videoScreen, PrintStream log, double videoSeconds) {
    this(frameQueue, natives, closeDialog, videoScreen, log, videoSeconds, null, null);
  }

  /** A host that plays the sound the game asks for with {@code sound}, from {@code resources}. */
  public DesktopHost(FrameQueue frameQueue, NativeCalls natives, CloseDialog closeDialog,
      VideoScreen videoScreen, PrintStream log, double videoSeconds, HostSound sound,
      Path resources) {
    this.frameQueue = frameQueue;
    this.natives = natives;
    this.closeDialog = closeDialog;
    this.videoScreen = videoScreen;
    this.log = log;
    this.videoSeconds = videoSeconds;
    this.sound = sound;
    this.resources = resources != null ? resources.toAbsolutePath().normalize() : null;
  }

  @Override
  public void playIntroVideo() {
    startVideo("the intro video", "Intro", "片头");
  }

  @Override
  public void playVideo(int number) {
    startVideo("video " + number, "Video " + number, "动画片 " + number);
  }

  // A new video takes the screen from one still playing, which then never reports its end.
  private void startVideo(String logName, String name, String chineseName) {
    Video video = new Video(logName);
    Video replaced = playing;
    playing = video;
    if (replaced != null) {
      replaced.end.cancel();
    } else {
      frameQueue.post(this::coverGame);
    }
    log.printf(Locale.ROOT, "host: playing %s (placeholder, %.1f s)%n", logName, videoSeconds);
    video.end = frameQueue.schedule(videoSeconds, () -> finish(video, "ended"));
    videoScreen.show(name, chineseName, videoSeconds,
        () -> frameQueue.post(() -> finish(video, "skipped")));
  }

  private void coverGame() {
    if (playing == null || inBackground) return;
    natives.enterBackground();
    inBackground = true;
    updateInputHold();
  }

  /** The end of {@code video}, natural or skipped; only its first report counts. */
  private void finish(Video video, String how) {
    if (playing != video) return;
    playing = null;
    video.end.cancel();
    videoScreen.close();
    log.println("host: " + video.name + " " + how);
    if (inBackground) {
      natives.enterForeground();
      inBackground = false;
    }
    updateInputHold();
    natives.playMovieEnd();
  }

  @Override
  public void showCloseDialog() {
    if (openDialog != null) {
      log.println("host: the close dialog is already open");
      return;
    }
    Object dialog = new Object();
    openDialog = dialog;
    frameQueue.post(this::updateInputHold);
    closeDialog.ask(close -> frameQueue.post(() -> answer(dialog, close)));
  }

  private void answer(Object dialog, boolean close) {
    if (openDialog != dialog) return;
    openDialog = null;
    log.println(close ? "host: closing" : "host: staying");
    if (close) {
      natives.closeApp();
    } else {
      updateInputHold();
      natives.cancelCloseApp();
    }
  }

  /** Input stays held while anything of the host's covers the game. */
  private void updateInputHold() {
    boolean hold = inBackground || openDialog != null;
    if (hold == inputHeld) return;
    inputHeld = hold;
    natives.holdInput(hold);
    if (hold && !takingHeldKeys) {
      takingHeldKeys = true;
      frameQueue.post(this::takeHeldKeys);
    }
  }

  /**
   * Once a frame while input is held. The game's window may keep the keyboard while the host's
   * windows cover it (a window manager need not hand the focus over); a back key or Space
   * pressed there is meant for them: it skips the video, or answers the dialog "stay".
   */
  private void takeHeldKeys() {
    if (!inputHeld) {
      takingHeldKeys = false;
      return;
    }
    if (natives.takeHeldKeyPresses() > 0) {
      if (playing != null) {
        finish(playing, "skipped");
      } else if (openDialog != null) {
        closeDialog.dismiss();
        answer(openDialog, false);
      }
    }
    frameQueue.post(this::takeHeldKeys);
  }

  @Override
  public void playEffect(String assetPath) {
    log.println("host: play effect " + assetPath);
    if (sound == null) return;
    // The path names one of the game's assets, as on the device: nothing outside them is played.
    Path file = resources.resolve(assetPath).normalize();
    if (!file.startsWith(resources)) {
      log.println("host: " + assetPath + " is not among the game's assets; not played");
      return;
    }
    sound.play(file);
  }

  @Override
  public void stopEffect() {
    log.println("host: stop effect");
    if (sound != null) sound.stop();
  }

  @Override
  public void downloadApp(String appJson) {
    log.println("host: download " + appJson);
  }

  @Override
  public void analyticsEvent(String name) {
    log.println("host: analytics event " + name);
  }

  @Override
  public void showMoreApps() {
    log.println("host: more apps");
  }

  @Override
  public boolean isNetworkOk() {
    try {
      Enumeration<NetworkInterface> interfaces = NetworkInterface.getNetworkInterfaces();
      if (interfaces == null) return false;
      for (NetworkInterface candidate : Collections.list(interfaces)) {
        if (candidate.isUp() && !candidate.isLoopback()) return true;
      }
    } catch (SocketException e) {
      log.println("host: cannot list network interfaces: " + e.getMessage());
    }
    return false;
  }

  @Override
  public boolean isAppInstalled(String packageName) {
    return false;
  }
}
