# Actions: timing, composites, eases, frame animation and call-back safety.
opposites_add_gtest(engine_action_tests SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/IntervalActions.test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Sequence.test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Repeat.test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ActionEase.test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CallbackSafety.test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Animate.test.cpp
)
