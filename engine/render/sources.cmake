# Sources of engine/render, relative to this folder.
list(APPEND ENGINE_SOURCES)
