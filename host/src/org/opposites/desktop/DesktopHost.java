package org.opposites.desktop;

import java.io.PrintStream;
import java.net.NetworkInterface;
import java.net.SocketException;
import java.util.Collections;
import java.util.Enumeration;
import java.util.Locale;
import org.opposites.host.Host;

/**
 * The host on a desktop: a video is a timed placeholder, the close dialog is a small yes/no
 * dialog, and everything else is written to the log. Answers to the game go through the frame
 * queue, so they arrive on the frame thread between frames.
 */
public final class DesktopHost implements Host {
  public static final double DEFAULT_VIDEO_SECONDS = 2.0;

  private final FrameQueue frameQueue;
  private final NativeCalls natives;
  private final CloseDialog closeDialog;
  private final PrintStream log;
  private final double videoSeconds;

  private FrameQueue.Scheduled pendingVideoEnd;
  private boolean dialogOpen;

  public DesktopHost(FrameQueue frameQueue, NativeCalls natives, CloseDialog closeDialog,
      PrintStream log, double videoSeconds) {
    this.frameQueue = frameQueue;
    this.natives = natives;
    this.closeDialog = closeDialog;
    this.log = log;
    this.videoSeconds = videoSeconds;
  }

  @Override
  public void playIntroVideo() {
    startVideo("the intro video");
  }

  @Override
  public void playVideo(int number) {
    startVideo("video " + number);
  }

  // A new video takes the screen from one still playing, which then never reports its end.
  private synchronized void startVideo(String which) {
    if (pendingVideoEnd != null) pendingVideoEnd.cancel();
    log.printf(Locale.ROOT, "host: playing %s (placeholder, %.1f s)%n", which, videoSeconds);
    pendingVideoEnd = frameQueue.schedule(videoSeconds, () -> {
      synchronized (this) {
        pendingVideoEnd = null;
      }
      log.println("host: " + which + " ended");
      natives.playMovieEnd();
    });
  }

  @Override
  public void showCloseDialog() {
    synchronized (this) {
      if (dialogOpen) {
        log.println("host: the close dialog is already open");
        return;
      }
      dialogOpen = true;
    }
    closeDialog.ask(close -> frameQueue.post(() -> {
      synchronized (this) {
        dialogOpen = false;
      }
      log.println(close ? "host: closing" : "host: staying");
      if (close) {
        natives.closeApp();
      } else {
        natives.cancelCloseApp();
      }
    }));
  }

  @Override
  public void playEffect(String assetPath) {
    log.println("host: play effect " + assetPath);
  }

  @Override
  public void stopEffect() {
    log.println("host: stop effect");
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
