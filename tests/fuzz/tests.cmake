# What the fuzzers found, as readable cases (the inputs themselves stay in fuzz/corpus/, where
# every build replays them).
opposites_add_gtest(fuzz_finding_tests SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BinaryPlistKeys.test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SheetFrameBounds.test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParticleExtremes.test.cpp
)
