opposites_add_gtest(engine_data_tests SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/NumberText.test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Value.test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Plist.test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlistDepth.test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Files.test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileWorker.test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Settings.test.cpp
)
