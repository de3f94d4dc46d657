# The listen game on the stage harness.
opposites_add_gtest(game_listen_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ListenStage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AnswerTable.test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ListenData.test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ListenSetUp.test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ListenLevels.test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LightSequence.test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Outcomes.test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Praise.test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FullGame.test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Exits.test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Celebration.test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/InitAction.test.cpp
  LIBS opposites_game)
