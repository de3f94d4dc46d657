# Sources of engine/jni, relative to this folder.
list(APPEND ENGINE_SOURCES)
