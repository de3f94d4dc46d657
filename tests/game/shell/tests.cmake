# The application shell with the real first scene: launch, lifecycle, the loading screen's
# routing and the host bridge. The host's native entry points are compiled in so that the video-end
# report is made exactly as the host makes it.
opposites_add_gtest(game_shell_tests SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/HostBridge.test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Launch.test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Lifecycle.test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoadingScreen.test.cpp
  ${PROJECT_SOURCE_DIR}/jni/HostNatives.cpp
  LIBS opposites_game
)
