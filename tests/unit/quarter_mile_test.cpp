// Quarter-mile formulas: the printed figures and the roundings behind them.
#include <gtest/gtest.h>
#include <string>

#include <torvel/vehicle/quarter_mile.h>
#include "support/printed.h"
#include "support/stored_bits.h"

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

// ---- Reference bits ----------------------------------------------------------
// These bits are the reference: recorded once from the program whose figures
// match every worked example. Later changes to the code must not change any
// of them. The rows come from tools/sharp_inputs: each lies next to a
// rounding boundary, so each slip named in its note moves a stored bit.

TEST(quarter_mile_mph, keeps_its_reference_bits) {
  const testing::sharp_row<2> rows[] = {
      {{441.5f, 2556},
       0x1.0a2832p+7f,
       "133.08",
       "no store of 0.3333333; store after horsepower / weight;"
       " store after power((horsepower / weight), store(0.3333333));"
       " store after 221 x power((...), (...))"},
  };
  testing::expect_rows(rows, "%3.2f", [](const float* in) { return quarter_mile_mph(in[0], in[1]); });
}

TEST(quarter_mile_horsepower, keeps_its_reference_bits) {
  const testing::sharp_row<2> rows[] = {
      {{87.76f, 2291},
       0x1.dedacep+6f,
       "119.71",
       "0.00426 made float; store after mph x 0.00426;"
       " store after (mph x 0.00426) x (mph x 0.00426);"
       " store after ((...) x (...)) x (mph x 0.00426)"},
  };
  testing::expect_rows(rows, "%4.2f", [](const float* in) { return quarter_mile_horsepower(in[0], in[1]); });
}

TEST(quarter_mile_horsepower_stored_factor, keeps_its_reference_bits) {
  const testing::sharp_row<2> rows[] = {
      {{220.8f, 3729},
       0x1.83e862p+11f,
       "3103.26",
       "0.00426 made float; no store of (mph x 0.00426);"
       " store after store(...) x store(...);"
       " store after ((...) x (...)) x store(...)"},
  };
  testing::expect_rows(rows, "%4.2f",
                       [](const float* in) { return quarter_mile_horsepower_stored_factor(in[0], in[1]); });
}

TEST(elapsed_time_horsepower, keeps_its_reference_bits) {
  const testing::sharp_row<2> rows[] = {
      {{12.86f, 1842.3f},
       0x1.51d542p+7f,
       "168.92",
       "store after 195 x weight; store after elapsed_time x elapsed_time;"
       " store after (elapsed_time x elapsed_time) x elapsed_time"},
  };
  testing::expect_rows(rows, "%4.2f", [](const float* in) { return elapsed_time_horsepower(in[0], in[1]); });
}

}  // namespace
}  // namespace torvel::vehicle
