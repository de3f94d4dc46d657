# Sources of engine/input, relative to this folder.
list(APPEND ENGINE_SOURCES)
