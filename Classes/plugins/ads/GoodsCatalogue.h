// Reading the goods catalogue, which is untrusted: a body that is not one JSON text by RFC 8259
// (a zero byte anywhere included), nests deeper than any stack (it is parsed iteratively) or has
// another shape reads as no catalogue; an element without
// a text "image_path" is left out. Nothing here asserts or throws.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace goods_catalogue {

// The group the board shows: "7:新品上线", matched as these UTF-8 bytes.
extern const char kNewGoodsGroup[];

// The picture addresses of the group, in order (exact bytes, zero bytes included), or nothing
// when "code" is not the text "0", "obj" is not an object or the group is not an array.
std::optional<std::vector<std::string>> pictureAddresses(const std::string& body);

}  // namespace goods_catalogue
