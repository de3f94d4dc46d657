# Every screen's lifetime: what it loads goes when it goes, shown or not.
opposites_add_gtest(game_app_tests SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ScreenLifetimes.test.cpp
  LIBS opposites_game
)
