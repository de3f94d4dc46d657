# The include check: the floors of engine/, Classes/ and jni/, over the real source tree.
opposites_add_gtest(layout_tests SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/IncludeFloors.cpp
  ${CMAKE_CURRENT_LIST_DIR}/IncludeFloors.test.cpp
)
