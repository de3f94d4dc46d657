# The renderer's frame shortcuts (unblended opaque copies, hidden calls skipped, whole-pixel
# sizes, unchanged frames kept) against plain drawing, turned copies against SDL's own, and the
# image decoding path: opacity maps, worker decodes and the packed pixels they hold, prefetch
# leases, and the sizes pictures claim and the renderer draws.
opposites_add_gtest(engine_render_tests SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BmpFile.test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CoveredPass.test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DrawShortcuts.test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ImagePrefetch.test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OpacityMap.test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PackedPixels.test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PictureLimits.test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RotatedCopy.test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlBlending.test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UnchangedFrames.test.cpp
)
