opposites_add_gtest(engine_audio_tests SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AudioEngine.test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlMixerBackend.test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoundLease.test.cpp
)
