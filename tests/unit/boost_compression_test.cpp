// Horsepower and compression with blower pressure, horsepower after a
// compression increase: the printed figures.
#include <gtest/gtest.h>
#include <string>

#include <torvel/corrections/boost_compression.h>
#include "support/printed.h"
#include "support/stored_bits.h"

namespace torvel::corrections {
namespace {

using testing::printed;

struct blower_case {
  float figure, blower_pressure;
  const char* expected;
};

TEST(with_blower_pressure, adds_the_pressure_to_the_atmosphere) {
  const blower_case cases[] = {
      {400, 7, "590.48"}, {350, 14.7f, "700.00"},
      {400, 0, "400.00"},    // no boost gives the figure back
      {400, -7, "209.52"},   // negative boost lowers it
  };
  for (const blower_case& c : cases)
    EXPECT_EQ(printed("%4.2f", with_blower_pressure(c.figure, c.blower_pressure)), c.expected) << c.blower_pressure;
}

TEST(with_blower_pressure, scales_the_compression_ratio_like_the_horsepower) {
  const blower_case cases[] = {{9, 7, "13.29"}, {8.5f, 14.7f, "17.00"}, {9, 0, "9.00"}};
  for (const blower_case& c : cases)
    EXPECT_EQ(printed("%3.2f", with_blower_pressure(c.figure, c.blower_pressure)), c.expected) << c.figure;
}

struct compression_case {
  float old_ratio, new_ratio, horsepower;
  const char* expected;
};

TEST(compression_horsepower, gains_less_at_higher_ratios) {
  const compression_case cases[] = {
      {9, 10, 400, "413.99"},
      {10, 11, 400, "409.27"},
      {16, 18, 400, "402.77"},
      {16, 17, 400, "401.46"},
      {9, 9, 400, "400.00"},  // no increase, no gain
  };
  for (const compression_case& c : cases)
    EXPECT_EQ(printed("%4.2f", compression_horsepower(c.old_ratio, c.new_ratio, c.horsepower)), c.expected)
        << c.old_ratio << " to " << c.new_ratio;
}

// ---- Reference bits ----------------------------------------------------------
// These bits are the reference: recorded once from the program whose figures
// match every worked example. Later changes to the code must not change any
// of them. The rows come from tools/sharp_inputs: each lies next to a
// rounding boundary, so each slip named in its note moves a stored bit.

TEST(with_blower_pressure, keeps_the_horsepower_reference_bits) {
  const testing::sharp_row<2> rows[] = {
      {{1369, 24.6f},
       0x1.c97f5ap+11f,
       "3659.98",
       "14.7 made float; store after blower_pressure + 14.7;"
       " store after (blower_pressure + 14.7) x horsepower"},
      {{841, 18.9f}, 0x1.e09248p+10f, "1922.29", "14.7 made float"},
  };
  testing::expect_rows(rows, "%4.2f", [](const float* in) { return with_blower_pressure(in[0], in[1]); });
}

TEST(with_blower_pressure, keeps_the_compression_reference_bits) {
  const testing::sharp_row<2> rows[] = {
      {{9.7f, 3},
       0x1.75bf36p+3f,
       "11.68",
       "store after blower_pressure + 14.7;"
       " store after (blower_pressure + 14.7) x compression_ratio;"
       " 14.7 made float"},
      {{8.4f, 6}, 0x1.7a83a8p+3f, "11.83", "14.7 made float"},
  };
  testing::expect_rows(rows, "%3.2f", [](const float* in) { return with_blower_pressure(in[0], in[1]); });
}

TEST(compression_horsepower, keeps_its_reference_bits) {
  const testing::sharp_row<3> rows[] = {
      {{9.78f, 14.4f, 220.84f},
       0x1.e04f0ap+7f,
       "240.15",
       "store after new_ratio / old_ratio;"
       " store after (new_ratio / old_ratio) - 1;"
       " store after old_ratio x old_ratio;"
       " store after (old_ratio x old_ratio) x new_ratio;"
       " store after ((...) - 1) / ((...) x new_ratio);"
       " store after ((...) / (...)) x horsepower;"
       " store after ((...) x horsepower) x 255"},
  };
  testing::expect_rows(rows, "%4.2f", [](const float* in) { return compression_horsepower(in[0], in[1], in[2]); });
}

}  // namespace
}  // namespace torvel::corrections
