# The recommendation feed and its banner, against a scripted service on 127.0.0.1.
opposites_add_gtest(game_ads_tests SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ScriptedService.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FeedStage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FeedFetch.test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FeedNotJson.test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FeedBanner.test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BannerTouch.test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MenuBanner.test.cpp
  LIBS opposites_game PkgConfig::HTTPLIB
)
