# Sources of engine/platform: one backend per platform.
if(EMSCRIPTEN)
  list(APPEND ENGINE_SOURCES ${CMAKE_CURRENT_LIST_DIR}/web_browser.cpp)
else()
  list(APPEND ENGINE_SOURCES ${CMAKE_CURRENT_LIST_DIR}/desktop_sdl.cpp)
endif()
