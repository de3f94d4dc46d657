# Sources of the application object and the route table (the only code that names every screen).
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AppDelegate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HostEvents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneRoutes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TargetImages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/target_images_data.cpp
)
