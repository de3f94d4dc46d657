# Fault tests: the HTTP client and the recommendation feed against misbehaving local servers, and files under faults a test
# process provokes in a child of its own (lost rights, a full disk, a kill between write and
# rename).
opposites_add_gtest(fault_tests SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/FeedFaults.test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileFaults.test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HttpFaults.test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MisbehavingServer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SelfSignedServer.cpp
  LIBS opposites_game PkgConfig::HTTPLIB OpenSSL::SSL OpenSSL::Crypto CURL::libcurl
)
