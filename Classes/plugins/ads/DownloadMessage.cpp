/*
 * Writes the three texts as one JSON object, member by member in the order of the calls to the
 * small helper in build.
 */
#include "Classes/plugins/ads/DownloadMessage.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace download_message {

std::string build(const std::string& appName, const std::string& downUrl,
                  const std::string& appPackage) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  const auto member = [&writer](const char* name, const std::string& value) {
    writer.Key(name);
    // The size is passed along, so a zero byte inside a value does not cut it short.
    writer.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
  };
  writer.StartObject();
  member("appname", appName);
  member("downurl", downUrl);
  member("apppackage", appPackage);
  writer.EndObject();
  return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace download_message
