// Bodies that are one good answer but for one form RFC 8259 refuses, for every reader of a
// service's JSON. A reader's test puts each form's pieces into its own good answer: `number` as
// the value of a member the reader ignores, `text` inside a string it ignores, `listEnd` before
// the close of the list it reads, `objectEnd` before the close of the object holding that list,
// and `after` behind the whole value. Every piece of the last row is well-formed.
#pragma once

#include <ostream>
#include <string>

namespace ads_testing {

struct JsonForm {
  const char* name;
  std::string number;
  std::string text;
  std::string listEnd;
  std::string objectEnd;
  std::string after;
};

inline void PrintTo(const JsonForm& form, std::ostream* out) {
  *out << form.name;
}

inline const JsonForm kNotJsonForms[] = {
    // name, number, text, listEnd, objectEnd, after
    {"LineCommentAfter", "7", "A", "", "", "// from the cache"},
    {"BlockCommentInTheList", "7", "A", "/* one */", "", ""},
    {"TrailingCommaInTheList", "7", "A", ",", "", ""},
    {"TrailingCommaInTheObject", "7", "A", "", ",", ""},
    {"TrailingCommaAfterAnEmptyName", "7", "A", "", ",\"\":1,", ""},
    {"PlusSign", "+1", "A", "", "", ""},
    {"LeadingZero", "01", "A", "", "", ""},
    {"MinusLeadingZero", "-01", "A", "", "", ""},
    {"PointWithoutDigits", "2.", "A", "", "", ""},
    {"MinusAlone", "-", "A", "", "", ""},
    {"TabInAString", "7", "A\tB", "", "", ""},
    {"NewlineInAString", "7", "A\nB", "", "", ""},
    {"ControlCharacterInAString", "7", std::string("A\x01\x42"), "", "", ""},  // A, U+0001, B
    {"ZeroByteInAString", "7", std::string("A\0B", 3), "", "", ""},
    {"GarbageAfter", "7", "A", "", "", " x"},
    {"SecondValueAfter", "7", "A", "", "", " {}"},
    {"ZeroByteAndGarbageAfter", "7", "A", "", "", std::string("\0{\"anything\": at all", 20)},
    {"ZeroByteAfter", "7", "A", "", "", std::string(1, '\0')},
};

inline const JsonForm kWellFormedForm = {
    "EdgesOfTheGrammar", "-0.5E+3", "A\\tB\\u0000\\ud83d\\ude00\x7f", " ", " ", " \r\n\t"};

}  // namespace ads_testing
