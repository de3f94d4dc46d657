# Sources of engine/render.
list(APPEND ENGINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BmpFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DecodeQueue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DrawList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ImageDecoding.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OpacityMap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PackedPixels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PictureHeader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PictureLimits.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Renderer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RotatedCopy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScaledCopy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextRaster.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Texture.cpp
)
