# Sources of engine/net, relative to this folder.
list(APPEND ENGINE_SOURCES)
