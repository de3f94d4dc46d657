# The JVM suite: JUnit 5 through its console launcher, on the class path (not -jar), so that the
# library's FindClass sees the test classes. -Xcheck:jni on every run; its complaints fail the run.
if(NOT OPPOSITES_JAVA)
  return()
endif()
set(OPPOSITES_JUNIT_CONSOLE /usr/share/java/junit-platform-console-standalone.jar)
get_target_property(OPPOSITES_HOST_JAR opposites_host JAR_FILE)

set(CMAKE_JAVA_COMPILE_FLAGS --release 17 -Xlint:all,-processing -Werror -encoding UTF-8)
add_jar(opposites_jvm_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/src/org/opposites/jvmtests/support/Game.java
    ${CMAKE_CURRENT_LIST_DIR}/src/org/opposites/jvmtests/support/Json.java
    ${CMAKE_CURRENT_LIST_DIR}/src/org/opposites/jvmtests/support/LibraryTest.java
    ${CMAKE_CURRENT_LIST_DIR}/src/org/opposites/jvmtests/support/NativeLibrary.java
    ${CMAKE_CURRENT_LIST_DIR}/src/org/opposites/jvmtests/support/RecordingHost.java
    ${CMAKE_CURRENT_LIST_DIR}/src/org/opposites/jvmtests/support/RecordingNatives.java
    ${CMAKE_CURRENT_LIST_DIR}/src/org/opposites/jvmtests/support/RecordingSoundOutput.java
    ${CMAKE_CURRENT_LIST_DIR}/src/org/opposites/jvmtests/support/RecordingVideoScreen.java
    ${CMAKE_CURRENT_LIST_DIR}/src/org/opposites/jvmtests/support/SceneNode.java
    ${CMAKE_CURRENT_LIST_DIR}/src/org/opposites/jvmtests/drivers/MissingHostMethodsDriver.java
    ${CMAKE_CURRENT_LIST_DIR}/src/org/opposites/jvmtests/CloseAppTest.java
    ${CMAKE_CURRENT_LIST_DIR}/src/org/opposites/jvmtests/DesktopHostGameTest.java
    ${CMAKE_CURRENT_LIST_DIR}/src/org/opposites/jvmtests/DesktopHostTest.java
    ${CMAKE_CURRENT_LIST_DIR}/src/org/opposites/jvmtests/FrameLoopTest.java
    ${CMAKE_CURRENT_LIST_DIR}/src/org/opposites/jvmtests/HostSoundTest.java
    ${CMAKE_CURRENT_LIST_DIR}/src/org/opposites/jvmtests/HostSurfaceTest.java
    ${CMAKE_CURRENT_LIST_DIR}/src/org/opposites/jvmtests/LaunchOptionsTest.java
    ${CMAKE_CURRENT_LIST_DIR}/src/org/opposites/jvmtests/LaunchTest.java
    ${CMAKE_CURRENT_LIST_DIR}/src/org/opposites/jvmtests/LibrarySmokeTest.java
    ${CMAKE_CURRENT_LIST_DIR}/src/org/opposites/jvmtests/LifecycleTest.java
    ${CMAKE_CURRENT_LIST_DIR}/src/org/opposites/jvmtests/MissingHostMethodsTest.java
    ${CMAKE_CURRENT_LIST_DIR}/src/org/opposites/jvmtests/MonkeySoakTest.java
    ${CMAKE_CURRENT_LIST_DIR}/src/org/opposites/jvmtests/RecordedSessionTest.java
    ${CMAKE_CURRENT_LIST_DIR}/src/org/opposites/jvmtests/ReducedHostTest.java
    ${CMAKE_CURRENT_LIST_DIR}/src/org/opposites/jvmtests/ScreenshotPathTest.java
    ${CMAKE_CURRENT_LIST_DIR}/src/org/opposites/jvmtests/TelevisionVideoTest.java
    ${CMAKE_CURRENT_LIST_DIR}/src/org/opposites/jvmtests/ThrowingHostTest.java
  INCLUDE_JARS opposites_host ${OPPOSITES_JUNIT_CONSOLE}
  OUTPUT_DIR ${CMAKE_CURRENT_BINARY_DIR}/jvm)
# A host build lacking some methods; first on a class path, it shadows the real host classes.
add_jar(opposites_reduced_host
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/reduced/com/vexmora/english/Brindo/ZorbelGameActivity.java
    ${CMAKE_CURRENT_LIST_DIR}/reduced/com/vexmora/nativetools/AndroidToolsForNative.java
  INCLUDE_JARS opposites_host
  OUTPUT_DIR ${CMAKE_CURRENT_BINARY_DIR}/jvm)
# A host build without the close-app dialog.
add_jar(opposites_nodialog_host
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/nodialog/com/vexmora/english/Brindo/ZorbelGameActivity.java
  INCLUDE_JARS opposites_host
  OUTPUT_DIR ${CMAKE_CURRENT_BINARY_DIR}/jvm)
unset(CMAKE_JAVA_COMPILE_FLAGS)
get_target_property(OPPOSITES_JVM_TESTS_JAR opposites_jvm_tests JAR_FILE)
get_target_property(OPPOSITES_REDUCED_HOST_JAR opposites_reduced_host JAR_FILE)
get_target_property(OPPOSITES_NODIALOG_HOST_JAR opposites_nodialog_host JAR_FILE)
# The child JVMs of MissingHostMethodsTest run on these host builds.
add_dependencies(opposites_jvm_tests opposites_reduced_host opposites_nodialog_host)

# Where the library is built, the tests that drive it must find it; elsewhere they are skipped.
# A sanitizer build of it cannot be loaded into a JVM (its runtime must come first): there every
# JVM suite is reported as skipped, so that a sanitizer run never counts them as passed.
if(OPPOSITES_SANITIZER_BUILD)
  set(OPPOSITES_JVM_SKIP_REASON "a sanitizer build cannot be loaded into a JVM")
elseif(TARGET opposites)
  set(OPPOSITES_JVM_LIBRARY_ARGS
    -Djava.library.path=$<TARGET_FILE_DIR:opposites> -Dopposites.requireLibrary=true)
else()
  set(OPPOSITES_JVM_LIBRARY_ARGS -Djava.library.path=${PROJECT_BINARY_DIR}/jni)
endif()

# opposites_add_jvm_test(<name> [REDUCED_HOST] SELECT <console launcher selectors and filters...>)
# One JVM per entry, so one engine per entry: give tests that need a fresh engine their own.
function(opposites_add_jvm_test name)
  cmake_parse_arguments(ARG "REDUCED_HOST" "" "SELECT" ${ARGN})
  set(class_path ${OPPOSITES_JUNIT_CONSOLE} ${OPPOSITES_HOST_JAR} ${OPPOSITES_JVM_TESTS_JAR})
  if(ARG_REDUCED_HOST)
    list(PREPEND class_path ${OPPOSITES_REDUCED_HOST_JAR})
  endif()
  string(REPLACE ";" ":" class_path "${class_path}")
  if(OPPOSITES_JVM_SKIP_REASON)
    add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} -E echo "skipped: ${OPPOSITES_JVM_SKIP_REASON}")
    set_tests_properties(${name} PROPERTIES SKIP_REGULAR_EXPRESSION "skipped: ")
    return()
  endif()
  add_test(NAME ${name}
    COMMAND ${Java_JAVA_EXECUTABLE} -Xcheck:jni -Djava.awt.headless=true
      ${OPPOSITES_JVM_LIBRARY_ARGS} -Dopposites.reducedHostJar=${OPPOSITES_REDUCED_HOST_JAR}
      -Dopposites.noDialogHostJar=${OPPOSITES_NODIALOG_HOST_JAR} -cp ${class_path}
      org.junit.platform.console.ConsoleLauncher
      --disable-banner --disable-ansi-colors --fail-if-no-tests --details=tree ${ARG_SELECT}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  set_tests_properties(${name} PROPERTIES
    TIMEOUT 120
    ENVIRONMENT "LC_ALL=C.UTF-8;SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=offscreen;OPPOSITES_HEADLESS=1;OPPOSITES_RESOURCES=${PROJECT_SOURCE_DIR}/Resources;${OPPOSITES_OFFLINE_SERVICES}"
    FAIL_REGULAR_EXPRESSION "WARNING in native method;WARNING: JNI local refs;FATAL ERROR in native method")
endfunction()

# Tags: "engine" classes drive the library's engine and share one per run; "fresh-engine" ones
# need an engine of their own; "child-jvm" ones start JVMs of their own.
set(OPPOSITES_JVM_SCAN --scan-classpath ${OPPOSITES_JVM_TESTS_JAR})
opposites_add_jvm_test(jvm_host
  SELECT ${OPPOSITES_JVM_SCAN} --exclude-tag reduced-host --exclude-tag engine
    --exclude-tag fresh-engine --exclude-tag child-jvm)
opposites_add_jvm_test(jvm_reduced_host REDUCED_HOST
  SELECT ${OPPOSITES_JVM_SCAN} --include-tag reduced-host)
opposites_add_jvm_test(jvm_game SELECT ${OPPOSITES_JVM_SCAN} --include-tag engine)
opposites_add_jvm_test(jvm_launch SELECT --select-class org.opposites.jvmtests.LaunchTest)
opposites_add_jvm_test(jvm_close_app SELECT --select-class org.opposites.jvmtests.CloseAppTest)
opposites_add_jvm_test(jvm_missing_host_methods
  SELECT --select-class org.opposites.jvmtests.MissingHostMethodsTest)

# The monkey soak through the host's entry points: a run the C++ driver records first.
opposites_add_jvm_test(jvm_soak SELECT --select-class org.opposites.jvmtests.MonkeySoakTest)
if(NOT OPPOSITES_JVM_SKIP_REASON)
  set(OPPOSITES_SOAK_JVM_RUN ${CMAKE_BINARY_DIR}/soak/jvm.run)
  add_test(NAME soak_jvm_run
    COMMAND opposites_soak run --seed 21 --events 1500 --no-probes --record ${OPPOSITES_SOAK_JVM_RUN}
      --out ${CMAKE_BINARY_DIR}/soak
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  set_tests_properties(soak_jvm_run PROPERTIES FIXTURES_SETUP soak_jvm
    ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=offscreen")
  set_tests_properties(jvm_soak PROPERTIES FIXTURES_REQUIRED soak_jvm
    FAIL_REGULAR_EXPRESSION "WARNING in native method;WARNING: JNI local refs;FATAL ERROR in native method;missing")
  set_property(TEST jvm_soak APPEND PROPERTY ENVIRONMENT "OPPOSITES_SOAK_RUN=${OPPOSITES_SOAK_JVM_RUN}")
endif()

# A session through every screen recorded by the desktop host on the real library, then played
# again headlessly by `opposites_soak replay`, which fails unless every fingerprint is equal.
opposites_add_jvm_test(jvm_record_session SELECT --select-class org.opposites.jvmtests.RecordedSessionTest)
if(NOT OPPOSITES_JVM_SKIP_REASON)
  set(OPPOSITES_JVM_SESSION ${CMAKE_BINARY_DIR}/recordings/jvm-session.run)
  set_tests_properties(jvm_record_session PROPERTIES FIXTURES_SETUP jvm_session)
  set_property(TEST jvm_record_session APPEND PROPERTY ENVIRONMENT
    "OPPOSITES_RECORD_SESSION=${OPPOSITES_JVM_SESSION}")
  add_test(NAME replay_jvm_session
    COMMAND opposites_soak replay ${OPPOSITES_JVM_SESSION} --no-minimise
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  set_tests_properties(replay_jvm_session PROPERTIES FIXTURES_REQUIRED jvm_session
    ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=offscreen"
    PASS_REGULAR_EXPRESSION "every one of [0-9]+ fingerprints equal")
endif()
