# The resource check: every asset the game loads is under Resources/, loads through the engine,
# and fits the places the screens put it. Needs none of the asset tools.
opposites_add_gtest(resource_check_tests SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ResourceIndex.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Geometry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ResourceFiles.test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EffectLevels.test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FrameEdges.test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PictureShapes.test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParentsPage.test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpokenLines.test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SheetFrames.test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FrameFamilies.test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NamedArt.test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DataFiles.test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TouchTargets.test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Backdrops.test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ListenLayout.test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SeaBeachLayout.test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TallShortLayout.test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BigSmallLayout.test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FatThinLayout.test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ContestSwitches.test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BackButton.test.cpp
)
