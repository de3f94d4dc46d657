# The engine's own suites for the scene graph, the director, input and drawing.
opposites_add_gtest(engine_scene_tests SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/director/Director.test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/director/RecordingFormat.test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/director/ResetForTests.test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scene/NodeTree.test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scene/ParticleSystem.test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scene/SheetLease.test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/input/TouchDispatch.test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/input/HandlerSafety.test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/render/Drawing.test.cpp
)
