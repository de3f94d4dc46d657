# The stage harness and the other test doubles every suite links.
add_library(opposites_test_support STATIC
  ${CMAKE_CURRENT_LIST_DIR}/TempDir.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LogCapture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HostDouble.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StageHarness.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ChildProcess.cpp
)
opposites_warnings(opposites_test_support)
target_link_libraries(opposites_test_support PUBLIC opposites_engine GTest::gtest)
target_compile_definitions(opposites_test_support PUBLIC OPPOSITES_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
