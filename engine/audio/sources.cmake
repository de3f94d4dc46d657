# Sources of engine/audio, relative to this folder.
list(APPEND ENGINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AudioEngine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecordingAudioBackend.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlMixerBackend.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoundLease.cpp
)
