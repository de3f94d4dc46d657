# Sources of engine/action.
list(APPEND ENGINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ActionInterval.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ActionInstant.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InstantActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/IntervalActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Sequence.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Spawn.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Repeat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ActionEase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Animation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ActionManager.cpp
)
