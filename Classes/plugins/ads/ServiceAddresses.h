// The addresses of the maker's services and the default recommendation, compiled in. The scheme is
// https: the device refuses cleartext HTTP by default.
//
// OPPOSITES_SERVICE_ROOT (for example "http://127.0.0.1:8080") replaces the scheme and host of
// both service addresses, so the desktop build and the tests can talk to a local stand-in service.
#pragma once

#include <string>

namespace service_addresses {

constexpr const char* kServiceRoot = "https://services.vexmora-kids.net";
constexpr const char* kRootVariable = "OPPOSITES_SERVICE_ROOT";

// Path and query start of the recommendation list, and of the goods catalogue.
constexpr const char* kFeedListPath = "/api/app/resourcelist_ng.json?";
constexpr const char* kGoodsInfoPath = "/goods/goodsinfo?platform=2";

// The record the shipped banner picture stands for: another of the maker's apps.
constexpr const char* kDefaultAppUrl = "https://apps.vexmora-kids.net/download/colors.apk";
constexpr const char* kDefaultAppPackage = "com.vexmora.english.colors";
constexpr const char* kDefaultAppName = "appname";

// kServiceRoot, or the root the environment names (without a trailing '/').
std::string serviceRoot();
std::string feedListUrl();
std::string goodsInfoUrl();

}  // namespace service_addresses
