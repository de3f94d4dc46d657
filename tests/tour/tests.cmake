# The tour: every screen at its key moments, one PNG each and a contact sheet (`make tour`). The
# suite runs it with --check, so a moment the game no longer reaches fails `make test`.
add_executable(opposites_tour
  ${CMAKE_CURRENT_LIST_DIR}/Tour.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tour_moments.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ContactSheet.cpp)
opposites_warnings(opposites_tour)
target_link_libraries(opposites_tour PRIVATE opposites_test_support opposites_game opposites_game_play SDL2_ttf::SDL2_ttf SDL2_image::SDL2_image)
add_test(NAME tour.EveryMomentIsReached COMMAND opposites_tour --check WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
set_tests_properties(tour.EveryMomentIsReached PROPERTIES ENVIRONMENT
  "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=offscreen;OPPOSITES_RESOURCES=${PROJECT_SOURCE_DIR}/Resources;${OPPOSITES_SANITIZER_ENVIRONMENT}")
