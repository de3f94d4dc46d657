# The main menu, the parents' page and the video end screen on the stage harness.
opposites_add_gtest(game_menu_tests SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/MainMenu.test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainMenuPanel.test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParentsPage.test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VideoEndScreen.test.cpp
  LIBS opposites_game
)
