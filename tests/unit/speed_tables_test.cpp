// Road speed and engine speed rows: the printed figures, and the roundings
// that set the two tables apart.
#include <gtest/gtest.h>
#include <string>

#include <torvel/vehicle/speed_tables.h>
#include "support/printed.h"
#include "support/stored_bits.h"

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

// ---- Reference bits ----------------------------------------------------------
// These bits are the reference: recorded once from the program whose figures
// match every worked example. Later changes to the code must not change any
// of them. The rows come from tools/sharp_inputs: each lies next to a
// rounding boundary, so each slip named in its note moves a stored bit.

TEST(tire_radius, keeps_its_reference_bits) {
  const testing::sharp_row<1> rows[] = {
      {{33.3f}, 0x1.0a6666p+4f, "16.65", "no slip can be made: one halving, stored"},
      {{30}, 0x1.ep+3f, "15.00", "no slip can be made: one halving, stored"},
  };
  testing::expect_rows(rows, "%3.2f", [](const float* in) { return tire_radius(in[0]); });
}

TEST(gear_factor, keeps_its_reference_bits) {
  const testing::sharp_row<1> rows[] = {
      {{4.6f}, 0x1.826666p+9f, "772.80", "no slip can be made: one operation, stored"},
      {{4}, 0x1.5p+9f, "672.00", "no slip can be made: one operation, stored"},
  };
  testing::expect_rows(rows, "%3.2f", [](const float* in) { return gear_factor(in[0]); });
}

TEST(road_speed, keeps_its_reference_bits) {
  const testing::sharp_row<3> rows[] = {
      {{1824, 13.975f, 483.35f}, 0x1.a5e542p+5f, "52.74", "store after rpm x radius"},
  };
  testing::expect_rows(rows, "%3.2f", [](const float* in) { return road_speed(in[0], in[1], in[2]); });
}

TEST(engine_speed, keeps_its_reference_bits) {
  const testing::sharp_row<3> rows[] = {
      {{153.8f, 3.7f, 16.1f},
       0x1.732048p+12f,
       "5938.0",
       "store after speed x gear_ratio;"
       " store after (speed x gear_ratio) / radius"},
  };
  testing::expect_rows(rows, "%5.1f", [](const float* in) { return engine_speed(in[0], in[1], in[2]); });
}

}  // namespace
}  // namespace torvel::vehicle
