// Piston speed and gas velocity: the shared formulas and choice 22's figure.
#include <gtest/gtest.h>
#include <string>

#include "geometry/piston_speed.h"
#include "support/printed.h"

namespace torvel::geometry {
namespace {

using testing::printed;

TEST(piston_speed_from, gives_the_nearest_single_precision_value) {
  EXPECT_EQ(piston_speed_from(3.5f, 6000), 58.333332f);
  EXPECT_EQ(piston_speed_from(3.48f, 6000), 58.0f);
  EXPECT_EQ(piston_speed_from(0, 6000), 0.0f);
  EXPECT_EQ(piston_speed_from(3.5f, 0), 0.0f);
}

TEST(gas_velocity_from, scales_by_the_area_ratio) {
  struct gas_case {
    float piston_speed, bore, port_diameter, expected;
  };
  const gas_case cases[] = {
      {58.333332f, 4.0f, 2.0f, 233.33333f},
      {58.0f, 4.0f, 2.02f, 227.42868f},
      {0, 4.0f, 2.0f, 0},
  };
  for (const gas_case& c : cases)
    EXPECT_EQ(gas_velocity_from(c.piston_speed, c.bore, c.port_diameter), c.expected) << c.port_diameter;
}

TEST(feet_per_minute, scales_the_stored_feet_per_second) {
  struct minute_case {
    float stroke, max_rpm;
    const char* expected;
  };
  const minute_case cases[] = {
      {3.48f, 6000, "3480.00"},
      {3.75f, 7000, "4375.00"},
      {4, 8500, "5666.67"},
      {0, 6000, "0.00"},
      // stored before it is scaled; scaled unstored it would print 1878.13
      {3.005f, 3750, "1878.12"},
  };
  for (const minute_case& c : cases)
    EXPECT_EQ(printed("%4.2f", feet_per_minute(piston_speed_from(c.stroke, c.max_rpm))), c.expected) << c.stroke;
}

}  // namespace
}  // namespace torvel::geometry
