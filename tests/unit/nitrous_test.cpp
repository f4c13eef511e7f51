// Heat range and timing retard for a nitrous horsepower gain.
#include <gtest/gtest.h>
#include <string>

#include <torvel/exhaust/nitrous.h>
#include "support/printed.h"
#include "support/stored_bits.h"

namespace torvel::exhaust {
namespace {

std::string printed(stored value) { return testing::printed("%2.1f", value); }

struct nitrous_case {
  float increase;
  const char* expected;
};

TEST(heat_ranges_colder, is_one_per_150_horsepower) {
  const nitrous_case cases[] = {{150, "1.0"}, {100, "0.7"}, {0, "0.0"}, {-150, "-1.0"}, {450, "3.0"}};
  for (const nitrous_case& c : cases) EXPECT_EQ(printed(heat_ranges_colder(c.increase)), c.expected) << c.increase;
}

TEST(timing_retard_degrees, is_two_per_75_horsepower) {
  const nitrous_case cases[] = {{150, "4.0"}, {100, "2.7"}, {75, "2.0"}, {0, "0.0"}, {-75, "-2.0"}};
  for (const nitrous_case& c : cases)
    EXPECT_EQ(printed(timing_retard_degrees(c.increase)), c.expected) << c.increase;
}

// ---- Reference bits ----------------------------------------------------------
// These bits are the reference: recorded once from the program whose figures
// match every worked example. Later changes to the code must not change any
// of them. The rows come from tools/sharp_inputs: each lies next to a
// rounding boundary, so each slip named in its note moves a stored bit.

TEST(heat_ranges_colder, keeps_its_reference_bits) {
  const testing::sharp_row<1> rows[] = {
      {{664}, 0x1.1b4e82p+2f, "4.4", "no slip can change a bit: 150.0 is exact in float"},
      {{486}, 0x1.9eb852p+1f, "3.2", "no slip can change a bit: 150.0 is exact in float"},
  };
  testing::expect_rows(rows, "%2.1f", [](const float* in) { return heat_ranges_colder(in[0]); });
}

TEST(timing_retard_degrees, keeps_its_reference_bits) {
  const testing::sharp_row<1> rows[] = {
      {{664},
       0x1.1b4e82p+4f,
       "17.7",
       "no slip can change a bit: 2.0 is exact in float, and doubling commutes with rounding"},
      {{486},
       0x1.9eb852p+3f,
       "13.0",
       "no slip can change a bit: 2.0 is exact in float, and doubling commutes with rounding"},
  };
  testing::expect_rows(rows, "%2.1f", [](const float* in) { return timing_retard_degrees(in[0]); });
}

}  // namespace
}  // namespace torvel::exhaust
