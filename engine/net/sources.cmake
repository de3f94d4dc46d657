# Sources of engine/net, relative to this folder.
list(APPEND ENGINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/HttpClient.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HttpSeam.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HttpTransfer.cpp
)
