# The three two-player contests on the stage harness.
opposites_add_gtest(game_contest_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ContestStage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TallShort.test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BigSmall.test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FatThin.test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ContestExits.test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ContestTables.test.cpp
  LIBS opposites_game)
