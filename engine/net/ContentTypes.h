// Whether an answer's Content-Type is one a request accepts.
#pragma once

#include <string>
#include <vector>

namespace engine {

// `contentType` as the header gives it ("Image/JPEG; charset=x"); `accepted` as
// HttpRequest::acceptedTypes ("application/json", or "image/" for a whole family; any case,
// parameters ignored). An empty type is never accepted.
bool isAcceptedContentType(const std::string& contentType,
                           const std::vector<std::string>& accepted);

}  // namespace engine
