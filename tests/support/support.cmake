# The stage harness and the other test doubles every suite links.
add_library(opposites_test_support STATIC
  ${CMAKE_CURRENT_LIST_DIR}/TempDir.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LogCapture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HostDouble.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StageHarness.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ChildProcess.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FetchOne.cpp
)
opposites_warnings(opposites_test_support)
target_link_libraries(opposites_test_support PUBLIC opposites_engine GTest::gtest)
target_compile_definitions(opposites_test_support PUBLIC OPPOSITES_SOURCE_DIR="${PROJECT_SOURCE_DIR}")

# What a child does on the game's screens, for the suites, the tour and the benchmark that play
# them (it names the game's tables, so it stands apart from the engine-only support above).
add_library(opposites_game_play STATIC
  ${CMAKE_CURRENT_LIST_DIR}/SeaBeachPlay.cpp
)
opposites_warnings(opposites_game_play)
target_link_libraries(opposites_game_play PUBLIC opposites_test_support opposites_game)
