// Intake runner length and valve lifts: the printed figures.
#include <gtest/gtest.h>
#include <string>

#include "geometry/piston_speed.h"
#include "induction/runner_valve.h"
#include "support/printed.h"

namespace torvel::induction {
namespace {

using testing::printed;

TEST(runner_length, prints_three_decimals) {
  EXPECT_EQ(printed("%2.3f", runner_length(350, 4500, 2.0f)), "13.417");
  EXPECT_EQ(printed("%2.3f", runner_length(0, 4500, 2.0f)), "0.000");
}

TEST(valve_lift, is_a_quarter_of_the_port_diameter_whatever_the_speeds) {
  struct lift_case {
    float stroke, max_rpm, bore, port_diameter;
    const char* expected;
  };
  const lift_case cases[] = {
      {3.5f, 6000, 4.0f, 2.0f, "0.500"},  {3.48f, 6000, 4.0f, 2.02f, "0.505"},
      {4.25f, 8800, 4.6f, 2.0f, "0.500"}, {2.9f, 5200, 3.9f, 1.8f, "0.450"},
  };
  for (const lift_case& c : cases) {
    stored s = geometry::piston_speed_from(c.stroke, c.max_rpm);
    stored g = geometry::gas_velocity_from(s, c.bore, c.port_diameter);
    EXPECT_EQ(printed("%1.3f", valve_lift(s, c.bore, c.port_diameter, g)), c.expected) << c.port_diameter;
  }
}

TEST(street_and_strip_lift, intake_and_exhaust) {
  const float gas_velocity = 233.33333f;
  EXPECT_EQ(printed("%1.3f", street_lift(gas_velocity)), "0.471");
  EXPECT_EQ(printed("%1.3f", strip_lift(gas_velocity)), "0.549");
  EXPECT_EQ(printed("%1.3f", exhaust_lift(street_lift(gas_velocity))), "0.310");
  EXPECT_EQ(printed("%1.3f", exhaust_lift(strip_lift(gas_velocity))), "0.361");
}

}  // namespace
}  // namespace torvel::induction
