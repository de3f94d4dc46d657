# Sources of engine/jni, relative to this folder.
list(APPEND ENGINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/JavaEnv.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StaticMethod.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JniStaticMethod.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Utf16.cpp
)
