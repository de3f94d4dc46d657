# Sources of engine/data, relative to this folder.
list(APPEND ENGINE_SOURCES)
