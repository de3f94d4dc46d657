# Sources of the listen game.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ListenGameLevels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ListenGameScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ListenGameTouch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ListenRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/listen_data.cpp
)
