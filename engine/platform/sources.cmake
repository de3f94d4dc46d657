# Sources of engine/platform, relative to this folder.
list(APPEND ENGINE_SOURCES)
