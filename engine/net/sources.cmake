# Sources of engine/net, relative to this folder: the client over curl, or over the browser's
# fetch in the web build.
list(APPEND ENGINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ContentTypes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HttpClientCommon.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HttpSeam.cpp
)
if(EMSCRIPTEN)
  list(APPEND ENGINE_SOURCES ${CMAKE_CURRENT_LIST_DIR}/HttpClientFetch.cpp)
else()
  list(APPEND ENGINE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/HttpClient.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HttpTransfer.cpp
  )
endif()
