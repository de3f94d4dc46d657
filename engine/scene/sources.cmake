# Sources of engine/scene, relative to this folder.
list(APPEND ENGINE_SOURCES)
