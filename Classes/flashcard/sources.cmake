# Sources of the flashcard screen.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BigAndSmallFlashcardLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FlashcardDeck.cpp
  ${CMAKE_CURRENT_LIST_DIR}/flashcard_data.cpp
)
