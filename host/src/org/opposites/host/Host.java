package org.opposites.host;

/**
 * What the game asks of the app around it. The static host methods on {@code ZorbelGameActivity}
 * and {@code AndroidToolsForNative} forward here; whoever runs the game installs one with {@link
 * Hosts#install}. Calls arrive on the engine's frame thread, inside a native frame: do not call
 * back into the engine from them; queue the answer for the frame thread instead.
 */
public interface Host {
  /** sendMSG_PlayVedio(): play the intro video, then report its end (also when it fails). */
  void playIntroVideo();

  /** sendMSG_PlayVedio(int): play video {@code number}, then report its end. */
  void playVideo(int number);

  /** sendMSG_ColoseAPPDialog(): ask whether to close; answer with nativeCloseApp or nativeCancleCloseApp. */
  void showCloseDialog();

  /** sendMSG_PlayEffect(String): play the long sound at that asset path beside the engine's audio. */
  void playEffect(String assetPath);

  /** sendMSG_stopEffect(): stop that sound; harmless when none plays. */
  void stopEffect();

  /** sendMSG_downApp(String): a JSON object with "appname", "downurl" and "apppackage". */
  void downloadApp(String appJson);

  /** sendMSG_UmengAnalytics(String): record one analytics event. */
  void analyticsEvent(String name);

  /** sendMSG_toMore(): open the host's own view of more apps. */
  void showMoreApps();

  /** isNetWorkOk(): whether a network connection is usable. */
  boolean isNetworkOk();

  /** isAppInstalled(String): whether that package is installed. */
  boolean isAppInstalled(String packageName);
}
