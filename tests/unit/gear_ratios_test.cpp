// First-gear and rear-gear ratios: the printed figures.
#include <gtest/gtest.h>
#include <string>

#include "drivetrain/gear_ratios.h"
#include "support/printed.h"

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

}  // namespace
}  // namespace torvel::drivetrain
