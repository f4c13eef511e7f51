// Road speed and engine speed rows: the printed figures, and the roundings
// that set the two tables apart.
#include <gtest/gtest.h>
#include <string>

#include "vehicle/speed_tables.h"
#include "support/printed.h"

namespace torvel::vehicle {
namespace {

using testing::printed;

struct speed_case {
  float rpm, gear_ratio, tire_diameter;
  const char* expected;
};

TEST(road_speed, divides_by_the_held_gear_factor) {
  const speed_case cases[] = {
      {2000, 3.73f, 28, "44.68"},  {3000, 3.73f, 28, "67.02"},  {4000, 3.73f, 28, "89.37"},
      {5000, 3.73f, 28, "111.71"}, {6000, 3.73f, 28, "134.05"}, {1000, 4.11f, 26, "18.83"},
      {1500, 4.11f, 26, "28.24"},
      // Dividing by 2.63 x 168 unrounded would give 85.33.
      {2900, 2.63f, 26, "85.32"},
      {3000, 3.73f, 0, "0.00"},  // a tire diameter of 0 gives 0 in every row
  };
  for (const speed_case& c : cases)
    EXPECT_EQ(printed("%3.2f", road_speed(c.rpm, tire_radius(c.tire_diameter), gear_factor(c.gear_ratio))),
              c.expected)
        << c.rpm << " " << c.gear_ratio << " " << c.tire_diameter;
}

struct rpm_case {
  float mph, gear_ratio, tire_diameter;
  const char* expected;
};

TEST(engine_speed, multiplies_by_168_last) {
  const rpm_case cases[] = {
      {50, 3.73f, 28, "2238.0"}, {60, 3.73f, 28, "2685.6"}, {70, 3.73f, 28, "3133.2"},
      {80, 3.73f, 28, "3580.8"}, {90, 3.73f, 28, "4028.4"}, {100, 3.73f, 28, "4476.0"},
      // Using a held 2.51 x 168, as the speed table does, would give 790.6.
      {30, 2.51f, 32, "790.7"},
      {60, 0, 28, "  0.0"},  // a gear ratio of 0 gives 0 in every row
  };
  for (const rpm_case& c : cases)
    EXPECT_EQ(printed("%5.1f", engine_speed(c.mph, c.gear_ratio, tire_radius(c.tire_diameter))), c.expected)
        << c.mph << " " << c.gear_ratio << " " << c.tire_diameter;
}

}  // namespace
}  // namespace torvel::vehicle
