/*
 * Converts between the kinds of data a property list can hold and gives lookups that never fail.
 * Each reader switches on the type the variant currently holds and hands text or out-of-range
 * reals to the helpers at the top. Lookups go through the array and dictionary readers, which
 * answer shared empty containers for other types, so a chain of misses ends in the shared null.
 * Writers turn the value into the container they need, and dictionary keys stay unique because
 * entries are added through one method.
 */
#include "engine/data/Value.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/data/NumberText.h"

namespace engine {
namespace {

// The result points into `text`, which must outlive it. For " 12 " the first and last non-blanks
// are at 1 and 2, so the length is 2.
std::string_view trimmed(const std::string& text) {
  const char* blanks = " \t\r\n\f\v";
  size_t first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return {};
  size_t last = text.find_last_not_of(blanks);
  return std::string_view(text).substr(first, last - first + 1);
}

// from_chars takes neither a leading '+' nor blanks; both are common in hand-written files.
std::string_view withoutPlus(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  return text;
}

// Casting a NaN or an out-of-range double to an integer is undefined, so those cases are settled
// before the cast, which drops the fraction (-7.9 gives -7).
int64_t clampToInt(double value) {
  if (std::isnan(value)) return 0;
  // 2^63 is exactly representable; anything at or beyond it does not fit.
  constexpr double kLimit = 9223372036854775808.0;
  if (value >= kLimit) return std::numeric_limits<int64_t>::max();
  // Strictly less, because -2^63 itself fits in an int64.
  if (value < -kLimit) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(value);
}

int64_t leadingInt(const std::string& text) {
  std::string_view digits = trimmed(text);
  bool negative = !digits.empty() && digits.front() == '-';
  if (!negative) digits = withoutPlus(digits);
  int64_t result = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), result);
  (void)end;
  // On overflow from_chars leaves the result untouched, so the sign picks the limit:
  // "99999999999999999999" gives the int64 maximum.
  if (error == std::errc::result_out_of_range) {
    return negative ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
  }
  return error == std::errc() ? result : 0;
}

double leadingDouble(const std::string& text) {
  std::string_view number = trimmed(text);
  bool negative = !number.empty() && number.front() == '-';
  if (!negative) number = withoutPlus(number);
#if !defined(__cpp_lib_to_chars)
  size_t length = 0;
  return number_text::leadingDouble(number, length);
#else
  double result = 0;
  auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), result);
  // "1e400" becomes infinity and "1e-400" becomes zero or nearly so. The copy up to `end` gives
  // strtod the terminated text it needs.
  if (error == std::errc::result_out_of_range) {
    // from_chars leaves the result alone on overflow or underflow; strtod tells them apart.
    return std::strtod(std::string(number.data(), end).c_str(), nullptr);
  }
  return error == std::errc() ? result : 0.0;
#endif
}

// Only the listed words are false, after trimming and lowering: " No " is false, while "0.0" and
// "off" are true.
bool textIsTrue(const std::string& text) {
  std::string_view word = trimmed(text);
  std::string lower(word);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return !(lower.empty() || lower == "0" || lower == "false" || lower == "no");
}

std::string shortestText(double value) {
#if !defined(__cpp_lib_to_chars)
  return number_text::shortestDouble(value);
#else
  // The shortest form of a double takes at most 24 characters, so the buffer is ample. 1.0 comes
  // out as "1", without a decimal point.
  char buffer[64];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (error != std::errc()) return {};
  return std::string(buffer, end);
#endif
}

const Value::Array& emptyArray() {
  static const Value::Array empty;
  return empty;
}

const Value::Dictionary& emptyDictionary() {
  static const Value::Dictionary empty;
  return empty;
}

}  // namespace

// Adding entries through set() removes duplicates: keys a=1, b=2, a=3 become a=3, b=2, the first
// position with the last value.
Value::Value(Dictionary entries) : data_(Dictionary{}) {
  for (auto& entry : entries) set(entry.first, std::move(entry.second));
}

const Value& Value::null() {
  static const Value shared;
  return shared;
}

int64_t Value::asInt() const {
  switch (type()) {
    case Type::Boolean:
      return std::get<bool>(data_) ? 1 : 0;
    case Type::Integer:
      return std::get<int64_t>(data_);
    case Type::Real:
      return clampToInt(std::get<double>(data_));
    case Type::String:
      return leadingInt(std::get<std::string>(data_));
    default:
      return 0;
  }
}

double Value::asDouble() const {
  switch (type()) {
    case Type::Boolean:
      return std::get<bool>(data_) ? 1.0 : 0.0;
    case Type::Integer:
      // Integers beyond 2^53 in magnitude may be rounded here.
      return static_cast<double>(std::get<int64_t>(data_));
    case Type::Real:
      return std::get<double>(data_);
    case Type::String:
      return leadingDouble(std::get<std::string>(data_));
    default:
      return 0.0;
  }
}

bool Value::asBool() const {
  switch (type()) {
    case Type::Boolean:
      return std::get<bool>(data_);
    case Type::Integer:
      return std::get<int64_t>(data_) != 0;
    case Type::Real:
      return std::get<double>(data_) != 0.0;
    case Type::String:
      return textIsTrue(std::get<std::string>(data_));
    default:
      return false;
  }
}

std::string Value::asString() const {
  switch (type()) {
    case Type::Boolean:
      return std::get<bool>(data_) ? "true" : "false";
    case Type::Integer:
      return std::to_string(std::get<int64_t>(data_));
    case Type::Real:
      return shortestText(std::get<double>(data_));
    case Type::String:
      return std::get<std::string>(data_);
    default:
      return {};
  }
}

const Value::Array& Value::asArray() const {
  // Both branches are const lvalues of the same type, so this binds a reference without copying
  // the array.
  return isArray() ? std::get<Array>(data_) : emptyArray();
}

const Value::Dictionary& Value::asDict() const {
  return isDict() ? std::get<Dictionary>(data_) : emptyDictionary();
}

// A linear search in insertion order; keys are unique, so the first match is the only one. The
// reference into the dictionary can dangle once an entry is added.
const Value& Value::operator[](const std::string& key) const {
  for (const auto& entry : asDict()) {
    if (entry.first == key) return entry.second;
  }
  return null();
}

const Value& Value::at(size_t index) const {
  const Array& items = asArray();
  return index < items.size() ? items[index] : null();
}

// Tells an entry that stores null from a missing one, which operator[] answers alike.
bool Value::has(const std::string& key) const {
  const Dictionary& entries = asDict();
  return std::any_of(entries.begin(), entries.end(),
                     [&key](const auto& entry) { return entry.first == key; });
}

size_t Value::size() const {
  if (isArray()) return std::get<Array>(data_).size();
  if (isDict()) return std::get<Dictionary>(data_).size();
  return 0;
}

void Value::set(const std::string& key, Value value) {
  // Whatever a value of another type held is discarded here.
  if (!isDict()) data_ = Dictionary{};
  auto& entries = std::get<Dictionary>(data_);
  for (auto& entry : entries) {
    if (entry.first == key) {
      // Replacing in place keeps the key's position in the order.
      entry.second = std::move(value);
      return;
    }
  }
  entries.emplace_back(key, std::move(value));
}

void Value::append(Value item) {
  if (!isArray()) data_ = Array{};
  std::get<Array>(data_).push_back(std::move(item));
}

}  // namespace engine
