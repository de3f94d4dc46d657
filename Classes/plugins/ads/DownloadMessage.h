// The text handed to the host's "sendMSG_downApp": a JSON object with the string members
// "appname", "downurl" and "apppackage", in that order and without spaces. Built with a JSON
// writer, so no quote, backslash or control character in a value can change its shape.
#pragma once

#include <string>

namespace download_message {

std::string build(const std::string& appName, const std::string& downUrl,
                  const std::string& appPackage);

}  // namespace download_message
