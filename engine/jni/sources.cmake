# Sources of engine/jni.
list(APPEND ENGINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/StaticMethod.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Utf16.cpp
)
if(EMSCRIPTEN)
  list(APPEND ENGINE_SOURCES ${CMAKE_CURRENT_LIST_DIR}/PageStaticMethod.cpp)
else()
  list(APPEND ENGINE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/JavaEnv.cpp
    ${CMAKE_CURRENT_LIST_DIR}/JniStaticMethod.cpp
  )
endif()
