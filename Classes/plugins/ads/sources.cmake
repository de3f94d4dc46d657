# Sources of the recommendation feed client and its banner, and of the more-apps catalogue and
# its board.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ADS.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DownloadMessage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FeedJson.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GoodsCatalogue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JsonText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Md5Hex.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PublicADS.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ServiceAddresses.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VXCommendSprite.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VXHttpSingleton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VXMoreIconLayer.cpp
)
