# The listen game on the stage harness.
opposites_add_gtest(game_listen_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ListenStage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AnswerTable.test.cpp
  LIBS opposites_game)
