// Checks of a service's body made before a JSON reader parses it, for the forms RFC 8259 refuses
// that the readers here take on their own. Each says nothing of a text's structure; that is the
// reader's, with its strict settings.
#pragma once

#include <string_view>

namespace json_text {

// A zero byte is never part of a JSON text, yet both readers take one as the end of the text (so
// a good value followed by a zero byte and anything at all parses), and JsonCpp reads one inside
// a string as a character.
bool holdsZeroByte(std::string_view text);

// Whether the text's tokens are RFC 8259's: every number follows its grammar (JsonCpp's number
// reader takes "+1", "-01", "2.", "-" and "1.e5"), no comment stands anywhere (JsonCpp, comments
// turned off, still passes over one after an array's item or around an object's member), no
// string holds a raw control character below U+0020 (JsonCpp takes tabs and newlines), and no
// comma comes right before a closing bracket (JsonCpp, trailing commas turned off, takes one after
// a member named "", which its check mistakes for an empty object).
bool tokensAreStrict(std::string_view text);

}  // namespace json_text
