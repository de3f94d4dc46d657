package org.opposites.jvmtests;

import static org.junit.jupiter.api.Assertions.assertEquals;

import com.vexmora.english.Brindo.ZorbelGameActivity;
import com.vexmora.nativetools.AndroidToolsForNative;
import java.lang.reflect.Method;
import java.util.Arrays;
import java.util.Set;
import java.util.TreeSet;
import java.util.stream.Collectors;
import org.junit.jupiter.api.Tag;
import org.junit.jupiter.api.Test;

/**
 * Runs only on the reduced-host class path, where a host build lacks "sendMSG_stopEffect",
 * "sendMSG_PlayVedio" with an argument and "isAppInstalled". How the game copes with that is
 * tested in child JVMs on this class path, whose log lines can be read (MissingHostMethodsTest).
 */
@Tag("reduced-host")
class ReducedHostTest {
  @Test
  void theReducedHostShadowsTheFullOne() {
    assertEquals(Set.of("isNetWorkOk", "sendMSG_ColoseAPPDialog", "sendMSG_PlayEffect",
            "sendMSG_PlayVedio", "sendMSG_UmengAnalytics", "sendMSG_downApp", "sendMSG_toMore"),
        names(ZorbelGameActivity.class));
    assertEquals(1, Arrays.stream(ZorbelGameActivity.class.getDeclaredMethods())
        .filter(m -> m.getName().equals("sendMSG_PlayVedio")).count());
    assertEquals(Set.of("nativeCancleCloseApp", "nativeCloseApp", "nativePlayMovieEnd"),
        names(AndroidToolsForNative.class));
  }

  private static Set<String> names(Class<?> owner) {
    return Arrays.stream(owner.getDeclaredMethods())
        .map(Method::getName)
        .collect(Collectors.toCollection(TreeSet::new));
  }
}
