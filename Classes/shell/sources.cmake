# Sources of the application shell.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ANDROIDPlayMovie.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Celebration.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FrameAnimation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JNItools.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoadingLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecommendationBanner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScreenKit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VXUmeng.cpp
)
