/*
 * Pins down how a Value converts between types, answers failed lookups and changes its own type. A
 * table gives one expected answer per reader for each input, and a single loop runs all the
 * readers over it. The remaining tests cover what a table cannot: identity of the shared null,
 * order of dictionary keys, and the type each constructor picks.
 */
#include "engine/data/Value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using engine::Value;

// Text is read for its leading number, so "12abc" gives 12, and " 7.5" gives 7 as an integer and
// 7.5 as a real. Integers too large stop at the int64 maximum. Flags follow the wording instead:
// "0" is false, but "0.0" is true although it reads as zero.
struct Reading {
  const char* label;
  Value input;
  int64_t asInt;
  double asDouble;
  bool asBool;
  const char* asString;
};

// Hand-written data files store numbers and flags as text as often as they store typed values;
// every reader must give the answer the author meant either way.
const Reading kReadings[] = {
    // label, input, asInt, asDouble, asBool, asString
    {"digits", Value("12"), 12, 12.0, true, "12"},
    {"padded real", Value(" 7.5"), 7, 7.5, true, " 7.5"},
    {"negative text", Value("-3"), -3, -3.0, true, "-3"},
    {"plus sign", Value("+4"), 4, 4.0, true, "+4"},
    {"trailing junk", Value("12abc"), 12, 12.0, true, "12abc"},
    {"words", Value("abc"), 0, 0.0, true, "abc"},
    {"empty text", Value(""), 0, 0.0, false, ""},
    {"blank text", Value("  "), 0, 0.0, false, "  "},
    {"zero text", Value("0"), 0, 0.0, false, "0"},
    {"zero real text", Value("0.0"), 0, 0.0, true, "0.0"},
    {"false", Value("false"), 0, 0.0, false, "false"},
    {"FALSE", Value("FALSE"), 0, 0.0, false, "FALSE"},
    {"No", Value("No"), 0, 0.0, false, "No"},
    {"padded no", Value(" no\n"), 0, 0.0, false, " no\n"},
    {"yes", Value("yes"), 0, 0.0, true, "yes"},
    {"true", Value("true"), 0, 0.0, true, "true"},
    {"huge integer text", Value("99999999999999999999"), std::numeric_limits<int64_t>::max(), 1e20,
     true, "99999999999999999999"},
    {"integer zero", Value(0), 0, 0.0, false, "0"},
    {"integer", Value(-5), -5, -5.0, true, "-5"},
    {"real zero", Value(0.0), 0, 0.0, false, "0"},
    {"real", Value(2.5), 2, 2.5, true, "2.5"},
    {"negative real", Value(-7.9), -7, -7.9, true, "-7.9"},
    {"tenth", Value(0.1), 0, 0.1, true, "0.1"},
    {"real beyond int64", Value(1e300), std::numeric_limits<int64_t>::max(), 1e300, true, "1e+300"},
    {"true bool", Value(true), 1, 1.0, true, "true"},
    {"false bool", Value(false), 0, 0.0, false, "false"},
    {"null", Value(), 0, 0.0, false, ""},
    {"array", Value(Value::Array{Value(1)}), 0, 0.0, false, ""},
};

TEST(Value, ReadsNumbersBooleansAndTextAcrossTypes) {
  for (const Reading& r : kReadings) {
    SCOPED_TRACE(r.label);
    EXPECT_EQ(r.input.asInt(), r.asInt);
    EXPECT_DOUBLE_EQ(r.input.asDouble(), r.asDouble);
    // There is no column for floats; the expected one is narrowed from the double.
    EXPECT_FLOAT_EQ(r.input.asFloat(), static_cast<float>(r.asDouble));
    EXPECT_EQ(r.input.asBool(), r.asBool);
    EXPECT_EQ(r.input.asString(), r.asString);
  }
}

TEST(Value, NanReadsAsZeroIntegerButTrue) {
  Value nan(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(nan.asInt(), 0);
  // NaN compares unequal even to itself, so it needs isnan() and cannot be a table row.
  EXPECT_TRUE(std::isnan(nan.asDouble()));
}

TEST(Value, MissedLookupsAnswerTheSharedNullAndChangeNothing) {
  Value deck = Value::dictionary();
  deck.set("info", Value(Value::Array{Value("card"), Value(Value::Dictionary{{"x", Value(3)}})}));

  // Addresses are compared, not contents: a miss must return the one shared null, not a fresh
  // empty value.
  EXPECT_EQ(&deck["absent"], &Value::null());
  EXPECT_EQ(&deck["info"].at(7), &Value::null());
  EXPECT_EQ(&deck["info"][0]["x"], &Value::null());  // text is not a dictionary
  EXPECT_EQ(&deck.at(0), &Value::null());            // a dictionary is not an array
  EXPECT_EQ(&deck["absent"]["deeper"][2], &Value::null());
  EXPECT_EQ(deck["info"][1]["x"].asInt(), 3);
  // Still one entry, so reading "absent" did not insert it.
  EXPECT_EQ(deck.size(), 1u);
  EXPECT_FALSE(deck.has("absent"));
  EXPECT_TRUE(Value::null().isNull());
}

TEST(Value, DictionaryKeepsOrderAndReplacesInPlace) {
  Value dict = Value::dictionary();
  dict.set("b", Value(1));
  dict.set("a", Value(2));
  dict.set("b", Value("three"));
  ASSERT_EQ(dict.size(), 2u);
  // "b" keeps its first place although it was set again last.
  EXPECT_EQ(dict.asDict()[0].first, "b");
  EXPECT_EQ(dict.asDict()[0].second, Value("three"));
  EXPECT_EQ(dict.asDict()[1].first, "a");

  // Duplicate keys given at construction collapse the same way.
  Value built(Value::Dictionary{{"k", Value(1)}, {"j", Value(2)}, {"k", Value(3)}});
  EXPECT_EQ(built.size(), 2u);
  // The later duplicate wins: 3, not 1.
  EXPECT_EQ(built["k"].asInt(), 3);
}

TEST(Value, SetAndAppendTurnOtherTypesIntoContainers) {
  Value value(5);
  // The 5 is dropped rather than becoming the first element, hence a size of 1.
  value.append(Value("x"));
  EXPECT_TRUE(value.isArray());
  EXPECT_EQ(value.size(), 1u);
  // Likewise the array and its "x" give way to a dictionary with one key.
  value.set("k", Value(true));
  EXPECT_TRUE(value.isDict());
  EXPECT_EQ(value.size(), 1u);
  EXPECT_TRUE(value["k"].asBool());
  EXPECT_TRUE(value.asArray().empty());
}

TEST(Value, ConstructorsPickTheExpectedType) {
  // A literal would convert to bool in preference to std::string if there were no constructor for
  // const char*.
  EXPECT_TRUE(Value("text").isString());
  EXPECT_TRUE(Value(std::string("text")).isString());
  EXPECT_TRUE(Value(true).isBool());
  EXPECT_TRUE(Value(7u).isInt());
  EXPECT_TRUE(Value(int64_t{7}).isInt());
  EXPECT_TRUE(Value(1.5f).isReal());
  EXPECT_TRUE(Value(nullptr).isNull());
  EXPECT_TRUE(Value(static_cast<const char*>(nullptr)).isString());
  // Equality looks at the type too, although both read as 1.
  EXPECT_NE(Value(1), Value(1.0));
}

}  // namespace
