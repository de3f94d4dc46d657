// A property-list value: null, boolean, integer, real, text, array or dictionary.
//
// Readers never fail: a lookup that misses answers a shared null value, and the as*() readers
// convert between numbers, booleans and text the way data files written by hand expect
// ("12" reads as 12, "no" as false, 7.5 as "7.5").
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class Value {
 public:
  enum class Type { Null, Boolean, Integer, Real, String, Array, Dictionary };
  using Array = std::vector<Value>;
  // Dictionaries keep their keys in the order they were added (or read from a file).
  using Dictionary = std::vector<std::pair<std::string, Value>>;

  Value() = default;
  Value(std::nullptr_t) {}
  Value(bool value) : data_(value) {}
  template <typename T,
            std::enable_if_t<std::is_integral<T>::value && !std::is_same<T, bool>::value, int> = 0>
  Value(T value) : data_(static_cast<int64_t>(value)) {}
  Value(double value) : data_(value) {}
  Value(const char* text) : data_(std::string(text ? text : "")) {}
  Value(std::string text) : data_(std::move(text)) {}
  Value(Array items) : data_(std::move(items)) {}
  Value(Dictionary entries);

  static Value array() { return Value(Array{}); }
  static Value dictionary() { return Value(Dictionary{}); }
  // The value every missed lookup answers; lives for the whole program.
  static const Value& null();

  Type type() const { return static_cast<Type>(data_.index()); }
  bool isNull() const { return type() == Type::Null; }
  bool isBool() const { return type() == Type::Boolean; }
  bool isInt() const { return type() == Type::Integer; }
  bool isReal() const { return type() == Type::Real; }
  bool isNumber() const { return isInt() || isReal(); }
  bool isString() const { return type() == Type::String; }
  bool isArray() const { return type() == Type::Array; }
  bool isDict() const { return type() == Type::Dictionary; }

  // Text is read after skipping surrounding blanks: asInt takes the leading integer ("12abc" is
  // 12, "7.9" is 7), asDouble the leading number; text without one reads as 0. Reals convert to
  // integers toward zero, clamped to the int64 range. Null and containers read as 0.
  int64_t asInt() const;
  double asDouble() const;
  float asFloat() const { return static_cast<float>(asDouble()); }
  // Text is false when empty, "0", "false" or "no" (any case), true otherwise; numbers are true
  // when not zero. Null and containers are false.
  bool asBool() const;
  // Numbers in their shortest exact decimal form, booleans as "true"/"false"; null and
  // containers as empty text.
  std::string asString() const;

  // The items or entries; an empty container when this value is of another type.
  const Array& asArray() const;
  const Dictionary& asDict() const;

  // Dictionary entry by key, or null() when absent or when this is not a dictionary.
  const Value& operator[](const std::string& key) const;
  // Array item by index, or null() when out of range or when this is not an array.
  const Value& at(size_t index) const;
  const Value& operator[](size_t index) const { return at(index); }
  bool has(const std::string& key) const;
  // Number of items or entries; 0 for every other type.
  size_t size() const;

  // Adds or replaces an entry, turning this value into an empty dictionary first if needed.
  void set(const std::string& key, Value value);
  // Appends an item, turning this value into an empty array first if needed.
  void append(Value item);

  bool operator==(const Value& other) const { return data_ == other.data_; }
  bool operator!=(const Value& other) const { return !(*this == other); }

 private:
  // Alternatives in the order of Type.
  std::variant<std::monostate, bool, int64_t, double, std::string, Array, Dictionary> data_;
};

}  // namespace engine
