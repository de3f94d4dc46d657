# Sources of engine/action, relative to this folder.
list(APPEND ENGINE_SOURCES)
