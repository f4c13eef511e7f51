// Horsepower and compression with blower pressure, horsepower after a
// compression increase: the printed figures.
#include <gtest/gtest.h>
#include <string>

#include "corrections/boost_compression.h"
#include "support/printed.h"

namespace torvel::corrections {
namespace {

using testing::printed;

struct blower_case {
  float figure, blower_pressure;
  const char* expected;
};

TEST(blower_horsepower, adds_the_pressure_to_the_atmosphere) {
  const blower_case cases[] = {
      {400, 7, "590.48"}, {350, 14.7f, "700.00"},
      {400, 0, "400.00"},    // no boost gives the figure back
      {400, -7, "209.52"},   // negative boost lowers it
  };
  for (const blower_case& c : cases)
    EXPECT_EQ(printed("%4.2f", blower_horsepower(c.figure, c.blower_pressure)), c.expected) << c.blower_pressure;
}

TEST(effective_compression, scales_the_ratio_like_the_horsepower) {
  const blower_case cases[] = {{9, 7, "13.29"}, {8.5f, 14.7f, "17.00"}, {9, 0, "9.00"}};
  for (const blower_case& c : cases)
    EXPECT_EQ(printed("%3.2f", effective_compression(c.figure, c.blower_pressure)), c.expected) << c.figure;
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

}  // namespace
}  // namespace torvel::corrections
