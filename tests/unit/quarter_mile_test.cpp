// Quarter-mile formulas: the printed figures and the roundings behind them.
#include <gtest/gtest.h>
#include <string>

#include "vehicle/quarter_mile.h"
#include "support/printed.h"

namespace torvel::vehicle {
namespace {

using testing::printed;

struct case_of {
  float input, weight;
  const char* expected;
};

TEST(quarter_mile_mph, prints_as_the_model_gives_it) {
  const case_of cases[] = {
      {500, 3000, "131.62"}, {400, 3200, "120.50"}, {0, 3000, "10.00"},
      // the exponent held in single precision: the double 0.3333333 would print 98.70
      {181, 2800, "98.69"},
  };
  for (const case_of& c : cases)
    EXPECT_EQ(printed("%3.2f", quarter_mile_mph(c.input, c.weight)), c.expected) << c.input << " " << c.weight;
}

TEST(quarter_mile_mph, the_exponent_is_a_little_below_a_third) {
  // 0.125 to the power of a third is 0.5 exactly; the exponent as held leaves
  // the power just above it, enough to move the stored speed off 120.5.
  EXPECT_EQ(quarter_mile_mph(400, 3200), 120.50000762939453f);
}

TEST(quarter_mile_horsepower, single_and_table_row_differ_by_the_stored_factor) {
  struct pair_case {
    float mph;
    const char* single;  // choice 48: factor in extended precision
    const char* row;     // choice 51: factor stored first
  };
  const pair_case cases[] = {
      {120, "400.77", "400.77"}, {113.1f, "335.54", "335.53"}, {100, "231.93", "231.93"},
      {105, "268.48", "268.48"}, {110, "308.69", "308.69"},    {115, "352.73", "352.73"},
      {-100, "-231.93", "-231.93"},  // the cube keeps the sign
  };
  for (const pair_case& c : cases) {
    EXPECT_EQ(printed("%4.2f", quarter_mile_horsepower(c.mph, 3000)), c.single) << c.mph;
    EXPECT_EQ(printed("%4.2f", quarter_mile_horsepower_stored_factor(c.mph, 3000)), c.row) << c.mph;
  }
}

TEST(elapsed_time_horsepower, prints_as_the_model_gives_it) {
  const case_of cases[] = {
      {10, 3000, "585.00"},     {10.25f, 3000, "543.23"}, {10.5f, 3000, "505.35"},
      {10.75f, 3000, "470.90"}, {11, 3000, "439.52"},     {10, 0, "0.00"},
  };
  for (const case_of& c : cases)
    EXPECT_EQ(printed("%4.2f", elapsed_time_horsepower(c.input, c.weight)), c.expected) << c.input;
}

}  // namespace
}  // namespace torvel::vehicle
