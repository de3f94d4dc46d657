# Sources of the more-apps catalogue and its board.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/GoodsCatalogue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Md5Hex.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VXHttpSingleton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VXMoreIconLayer.cpp
)
