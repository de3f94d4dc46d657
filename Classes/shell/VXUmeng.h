// Analytics: one event per call, handed to the host.
#pragma once

#include <string>

void sendUmengMsg(std::string message);

class VXUmeng {
 public:
  static void event(const char* name);
  // Page views are not recorded; the calls stay so screens keep their bookkeeping in one place.
  static void beginLogPageView(const char* page) {}
  static void endLogPageView(const char* page) {}
};
