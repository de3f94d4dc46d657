# The desktop platform's translation of window events, on a window of SDL's offscreen driver.
opposites_add_gtest(engine_platform_tests SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/DesktopInput.test.cpp
)
