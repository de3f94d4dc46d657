/*
 * Matches an answer's media type, lower-cased and without parameters or surrounding blanks,
 * against the accepted entries until one fits.
 */
#include "engine/net/ContentTypes.h"

#include <cctype>

namespace engine {
namespace {

std::string lowerCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

bool isAcceptedContentType(const std::string& contentType,
                           const std::vector<std::string>& accepted) {
  std::string type = lowerCase(contentType.substr(0, contentType.find(';')));
  // For an all-blank type npos + 1 wraps to 0, so everything is erased and the empty check rejects
  // it.
  type.erase(type.find_last_not_of(" \t") + 1);
  type.erase(0, type.find_first_not_of(" \t"));
  if (type.empty()) return false;
  for (const std::string& want : accepted) {
    const std::string wanted = lowerCase(want);
    const bool family = !wanted.empty() && wanted.back() == '/';
    if (family ? type.compare(0, wanted.size(), wanted) == 0 : type == wanted) return true;
  }
  return false;
}

}  // namespace engine
