# Sources of engine/audio, relative to this folder.
list(APPEND ENGINE_SOURCES)
