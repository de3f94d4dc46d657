# The HTTP client against real peers on 127.0.0.1.
opposites_add_gtest(engine_net_tests SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/HttpClient.test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LocalServers.cpp
  LIBS PkgConfig::HTTPLIB
)
