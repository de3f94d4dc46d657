# Sources of the main menu and its side screens (parents' page, video end screen).
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/MenuPanelLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayerTVEnd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StudyTargetLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VXMainScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VXMainSceneTouch.cpp
)
