# Sources of engine/platform.
list(APPEND ENGINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/desktop_sdl.cpp
)
