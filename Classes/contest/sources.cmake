# Sources of the three two-player contests and the round frame they share.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BigSmallLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ContestFrame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ContestLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FatThinLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TallShortLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/big_small_data.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fat_thin_data.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tall_short_data.cpp
)
