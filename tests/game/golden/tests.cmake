# Golden pictures of the screens the child sees.
opposites_add_gtest(game_golden_tests SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/GoldenScreens.test.cpp
  LIBS opposites_game opposites_game_play)
