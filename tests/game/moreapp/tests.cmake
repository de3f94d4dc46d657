# The more-apps catalogue and board, against a scripted goods-info service on 127.0.0.1.
opposites_add_gtest(game_moreapp_tests SOURCES
  ${PROJECT_SOURCE_DIR}/tests/game/ads/ScriptedService.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MoreAppsStage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Catalogue.test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CatalogueNotJson.test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Board.test.cpp
  LIBS opposites_game PkgConfig::HTTPLIB
)
