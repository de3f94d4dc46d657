# Sources of the sea-and-beach sorting screen.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/TreeAndSandLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/seabeach_data.cpp
)
