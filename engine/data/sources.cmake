# Sources of engine/data, relative to this folder.
list(APPEND ENGINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/NumberText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Value.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Plist.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlistPrescan.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileWorker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Settings.cpp
)
