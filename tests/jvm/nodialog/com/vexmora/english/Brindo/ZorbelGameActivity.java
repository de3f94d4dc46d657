package com.vexmora.english.Brindo;

import org.opposites.host.Hosts;

/** A host build without "sendMSG_ColoseAPPDialog". Put before the real host on the class path. */
public final class ZorbelGameActivity {
  private ZorbelGameActivity() {}

  public static void sendMSG_PlayVedio() {
    Hosts.current().playIntroVideo();
  }

  public static void sendMSG_PlayVedio(int number) {
    Hosts.current().playVideo(number);
  }

  public static void sendMSG_PlayEffect(String assetPath) {
    Hosts.current().playEffect(assetPath);
  }

  public static void sendMSG_stopEffect() {
    Hosts.current().stopEffect();
  }

  public static void sendMSG_downApp(String appJson) {
    Hosts.current().downloadApp(appJson);
  }

  public static void sendMSG_UmengAnalytics(String event) {
    Hosts.current().analyticsEvent(event);
  }

  public static void sendMSG_toMore() {
    Hosts.current().showMoreApps();
  }

  public static boolean isNetWorkOk() {
    return Hosts.current().isNetworkOk();
  }
}
