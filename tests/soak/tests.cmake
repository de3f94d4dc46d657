# The monkey soak: the driver (opposites_soak: `make soak`, `make replay FILE=...`), its own
# tests, the replays of every run that once failed (tests/fixtures/soak/), and a short soak.
add_library(opposites_soak_driver STATIC
  ${CMAKE_CURRENT_LIST_DIR}/EventSource.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameDriver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Minimise.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecordingPlayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecordingReplay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScreenSurvey.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoakEvent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoakRun.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Workers.cpp
  # The host's native calls, as the Java host makes them.
  ${PROJECT_SOURCE_DIR}/jni/HostNatives.cpp
)
opposites_warnings(opposites_soak_driver)
target_link_libraries(opposites_soak_driver PUBLIC opposites_test_support opposites_game opposites_standin)

add_executable(opposites_soak ${CMAKE_CURRENT_LIST_DIR}/SoakMain.cpp)
opposites_warnings(opposites_soak)
target_link_libraries(opposites_soak PRIVATE opposites_soak_driver)

opposites_add_gtest(soak_tests SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Recording.test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoakDriver.test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoakRegressions.test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoakWorkers.test.cpp
  # The host's surface calls, to record sessions as the host drives the library.
  ${PROJECT_SOURCE_DIR}/jni/NativeSurface.cpp
  LIBS opposites_soak_driver
)

set(OPPOSITES_SOAK_ENVIRONMENT
  "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=offscreen;${OPPOSITES_SANITIZER_ENVIRONMENT}")
add_test(NAME soak_short
  COMMAND opposites_soak run --seed 11 --events 1500 --out ${CMAKE_BINARY_DIR}/soak
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
set_tests_properties(soak_short PROPERTIES ENVIRONMENT "${OPPOSITES_SOAK_ENVIRONMENT}")
