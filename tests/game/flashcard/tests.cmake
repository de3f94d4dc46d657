# The flashcard screen on the stage harness.
opposites_add_gtest(game_flashcard_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/FlashcardStage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FlashcardPages.test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FlashcardTouches.test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FlashcardLanguage.test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FlashcardDeck.test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FlashcardExit.test.cpp
  LIBS opposites_game)
