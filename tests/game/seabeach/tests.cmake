# The sea-and-beach sorting screen on the stage harness.
opposites_add_gtest(game_seabeach_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/SeaBeachStage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SeaBeachData.test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SeaBeachSetUp.test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SeaBeachPlay.test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SeaBeachDrag.test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SeaBeachExit.test.cpp
  LIBS opposites_game)
