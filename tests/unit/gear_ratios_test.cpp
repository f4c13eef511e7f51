// First-gear and rear-gear ratios: the printed figures.
#include <gtest/gtest.h>
#include <string>

#include <torvel/drivetrain/gear_ratios.h>
#include "support/printed.h"
#include "support/stored_bits.h"

namespace torvel::drivetrain {
namespace {

std::string printed(stored value) { return testing::printed("%2.3f", value); }

struct first_gear_case {
  float mph, tread_width, horsepower;
  const char* manual;
  const char* automatic;
};

TEST(first_gear, automatic_is_the_manual_ratio_over_1_8) {
  const first_gear_case cases[] = {
      {110, 10, 400, "2.750", "1.528"},
      {100, 9, 500, "1.800", "1.000"},
      {-110, 10, 400, "-2.750", "-1.528"},  // negative figures are used as typed
  };
  for (const first_gear_case& c : cases) {
    EXPECT_EQ(printed(manual_first_gear(c.tread_width, c.mph, c.horsepower)), c.manual) << c.mph;
    EXPECT_EQ(printed(automatic_first_gear(c.tread_width, c.mph, c.horsepower)), c.automatic) << c.mph;
  }
}

struct rear_gear_case {
  float mph, tire_diameter, rpm;
  const char* expected;
};

TEST(rear_gear, halves_the_diameter_and_divides_by_168_times_the_speed) {
  const rear_gear_case cases[] = {
      {60, 26, 3000, "3.869"},
      {130, 28, 7000, "4.487"},
      {10, 26, 6000, "46.429"},  // the field width is a minimum
  };
  for (const rear_gear_case& c : cases)
    EXPECT_EQ(printed(rear_gear(c.tire_diameter, c.rpm, c.mph)), c.expected) << c.mph;
}

// ---- Reference bits ----------------------------------------------------------
// These bits are the reference: recorded once from the program whose figures
// match every worked example. Later changes to the code must not change any
// of them. The rows come from tools/sharp_inputs: each lies next to a
// rounding boundary, so each slip named in its note moves a stored bit.

TEST(manual_first_gear, keeps_its_reference_bits) {
  const testing::sharp_row<3> rows[] = {
      {{7.5f, 116.01f, 565.5f}, 0x1.89e15p+0f, "1.539", "store after tread_width x mph"},
  };
  testing::expect_rows(rows, "%2.3f", [](const float* in) { return manual_first_gear(in[0], in[1], in[2]); });
}

TEST(automatic_first_gear, keeps_its_reference_bits) {
  const testing::sharp_row<3> rows[] = {
      {{6.37f, 154.41f, 375.1f},
       0x1.74efd2p+0f,
       "1.457",
       "store after tread_width x mph; 1.8 made float;"
       " store after horsepower x 1.8"},
  };
  testing::expect_rows(rows, "%2.3f", [](const float* in) { return automatic_first_gear(in[0], in[1], in[2]); });
}

TEST(rear_gear, keeps_its_reference_bits) {
  const testing::sharp_row<3> rows[] = {
      {{23.2f, 9769, 126.46f}, 0x1.555ec6p+2f, "5.334", "store after (tire_diameter / 2) x rpm; store after 168 x mph"},
  };
  testing::expect_rows(rows, "%2.3f", [](const float* in) { return rear_gear(in[0], in[1], in[2]); });
}

}  // namespace
}  // namespace torvel::drivetrain
