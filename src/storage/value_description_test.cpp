/*
 * Checks `describe_float` against the edges of each layout: signed zero, the 1e16 and 1e-5 bounds,
 * and values that need an exponent. It also checks that `describe_value` names every JSON kind,
 * including the largest unsigned integer and a string whose quote, backslash, newline and control
 * byte come out escaped.
 */
#include "storage/value_description.h"

#include <gtest/gtest.h>

namespace tessaline::storage {
namespace {

TEST(DescribeFloat, WritesTheShortestFormPlainlyOrWithAnExponent) {
  struct Case {
    double value;
    const char* text;
  };
  for (Case c : {Case{3.0, "3.0"}, Case{2.5, "2.5"}, Case{-0.0, "-0.0"}, Case{0.0, "0.0"}, Case{123.456, "123.456"},
                 Case{1e15, "1000000000000000.0"}, Case{1e16, "1e16"}, Case{1e300, "1e300"},
                 Case{1.8446744073709552e19, "1.8446744073709552e19"}, Case{0.0001, "0.0001"},
                 Case{0.00001, "0.00001"}, Case{1e-6, "1e-6"}, Case{1.5e-7, "1.5e-7"}, Case{-2.5e-300, "-2.5e-300"}}) {
    // The loop is not a parameterized test, so the expected text is streamed to show which case
    // failed.
    EXPECT_EQ(describe_float(c.value), c.text) << c.text;
  }
}

TEST(DescribeValue, NamesEachKindOfValue) {
  using nlohmann::json;
  EXPECT_EQ(describe_value(json(nullptr)), "null");
  EXPECT_EQ(describe_value(json(false)), "boolean `false`");
  EXPECT_EQ(describe_value(json(-1)), "integer `-1`");
  EXPECT_EQ(describe_value(json(18446744073709551615ULL)), "integer `18446744073709551615`");
  EXPECT_EQ(describe_value(json(2.5)), "floating point `2.5`");
  EXPECT_EQ(describe_value(json("a\"b\\c\n\x01")), "string \"a\\\"b\\\\c\\n\\u0001\"");
  EXPECT_EQ(describe_value(json::array()), "sequence");
  EXPECT_EQ(describe_value(json::object()), "map");
}

}  // namespace
}  // namespace tessaline::storage
