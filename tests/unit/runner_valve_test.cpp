// Intake runner length and valve lifts: the printed figures.
#include <gtest/gtest.h>
#include <string>

#include <torvel/geometry/piston_speed.h>
#include <torvel/induction/runner_valve.h>
#include "support/printed.h"
#include "support/stored_bits.h"

namespace torvel::induction {
namespace {

using testing::printed;

// Checks the intake runner length and the valve lifts in two ways: as printed text, and as exact
// stored bits for chosen inputs. The valve lift needs figures worked out beforehand, so its
// printed test feeds a piston speed into the gas velocity and then both into the lift. The exhaust
// lift in turn takes a street or strip lift as its input. The tests share no state and can run in
// any order.
TEST(runner_length, prints_three_decimals) {
  // 690 x 350 = 241500, divided by 2.0 x 2.0 x 4500 = 18000, is 13.4167.
  EXPECT_EQ(printed("%2.3f", runner_length(350, 4500, 2.0f)), "13.417");
  // The engine size is a factor of the dividend, so a size of 0 gives a length of 0.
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
    // The velocity must come from the same speed, bore and port as the lift: only then do speed
    // and bore cancel, leaving port_diameter / 4, as 2.02 / 4 = 0.505.
    stored g = geometry::gas_velocity_from(s, c.bore, c.port_diameter);
    EXPECT_EQ(printed("%1.3f", valve_lift(s, c.bore, c.port_diameter, g)), c.expected) << c.port_diameter;
  }
}

TEST(street_and_strip_lift, intake_and_exhaust) {
  const float gas_velocity = 233.33333f;
  EXPECT_EQ(printed("%1.3f", street_lift(gas_velocity)), "0.471");
  EXPECT_EQ(printed("%1.3f", strip_lift(gas_velocity)), "0.549");
  // The exhaust lift is 0.657 of the intake lift: 0.4714 x 0.657 = 0.3097, printed as 0.310.
  EXPECT_EQ(printed("%1.3f", exhaust_lift(street_lift(gas_velocity))), "0.310");
  EXPECT_EQ(printed("%1.3f", exhaust_lift(strip_lift(gas_velocity))), "0.361");
}

// ---- Reference bits ----------------------------------------------------------
// These bits are the reference: recorded once from the program whose figures
// match every worked example. Later changes to the code must not change any
// of them. The rows come from tools/sharp_inputs: each lies next to a
// rounding boundary, so each slip named in its note moves a stored bit.

TEST(street_lift, keeps_its_reference_bits) {
  const testing::sharp_row<1> rows[] = {
      {{513.5f}, 0x1.099154p+0f, "1.037", "no slip can be made: one operation, stored"},
      {{401}, 0x1.9ec59p-1f, "0.810", "no slip can be made: one operation, stored"},
  };
  testing::expect_rows(rows, "%1.3f", [](const float* in) { return street_lift(in[0]); });
}

TEST(strip_lift, keeps_its_reference_bits) {
  const testing::sharp_row<1> rows[] = {
      {{513.5f}, 0x1.354ee8p+0f, "1.208", "no slip can be made: one operation, stored"},
      {{401}, 0x1.e3164ap-1f, "0.944", "no slip can be made: one operation, stored"},
  };
  testing::expect_rows(rows, "%1.3f", [](const float* in) { return strip_lift(in[0]); });
}

TEST(runner_length, keeps_its_reference_bits) {
  const testing::sharp_row<3> rows[] = {
      {{479.79f, 7768, 1.7303f},
       0x1.c782a8p+3f,
       "14.235",
       "store after 690 x engine_size;"
       " store after port_diameter x port_diameter;"
       " store after (port_diameter x port_diameter) x rpm"},
  };
  testing::expect_rows(rows, "%2.3f", [](const float* in) { return runner_length(in[0], in[1], in[2]); });
}

TEST(valve_lift, keeps_its_reference_bits) {
  // This velocity is chosen freely, not derived from the other three inputs, so the quarter rule
  // does not hold here: 1.1789 / 4 would be 0.295, not 0.404.
  const testing::sharp_row<4> rows[] = {
      {{39.1653f, 3.58f, 1.1789f, 263.3711f},
       0x1.9dde56p-2f,
       "0.404",
       "store after piston_speed x bore;"
       " store after (piston_speed x bore) x bore;"
       " store after port_diameter x gas_velocity;"
       " store after (port_diameter x gas_velocity) x 4"},
  };
  testing::expect_rows(rows, "%1.3f", [](const float* in) { return valve_lift(in[0], in[1], in[2], in[3]); });
}

TEST(exhaust_lift, keeps_its_reference_bits) {
  // The first input times 0.657 lies almost exactly on 0.4195, where the third decimal turns.
  const testing::sharp_row<1> rows[] = {
      {{0x1.46ea92p-1f},
       0x1.ad9168p-2f,
       "0.419",
       "the exhaust strip lift of stroke 3.657, 6429 RPM, bore 4.350, port 2.134: 0.657 made float prints 0.420"},
      {{0.48f}, 0x1.42edbap-2f, "0.315", "0.657 made float"},
  };
  testing::expect_rows(rows, "%1.3f", [](const float* in) { return exhaust_lift(in[0]); });
}

}  // namespace
}  // namespace torvel::induction
