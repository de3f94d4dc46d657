# The engine's core floor: notifications and the other services below every other folder.
opposites_add_gtest(engine_core_tests SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Notifications.test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecordingSinks.test.cpp
)
