# Every screen's lifetime: what it loads goes when it goes, shown or not; the route table's image
# lists: each listed screen's build asks for exactly its images, and the loading screen has them
# decoded before the build; and a play-through of every screen that never decodes a picture on
# the main thread.
opposites_add_gtest(game_app_tests SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/PicturesAhead.test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScreenLifetimes.test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TargetImages.test.cpp
  LIBS opposites_game
)
