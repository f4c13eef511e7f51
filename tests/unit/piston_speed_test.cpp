// Piston speed and gas velocity: the shared formulas and choice 22's figure.
#include <gtest/gtest.h>
#include <string>

#include <torvel/geometry/piston_speed.h>
#include "support/printed.h"
#include "support/stored_bits.h"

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
      {-3.48f, 6000, "-3480.00"},
      // stored before it is scaled; scaled unstored it would print 1878.13
      {3.005f, 3750, "1878.12"},
  };
  for (const minute_case& c : cases)
    EXPECT_EQ(printed("%4.2f", feet_per_minute(piston_speed_from(c.stroke, c.max_rpm))), c.expected) << c.stroke;
}

// ---- Reference bits ----------------------------------------------------------
// These bits are the reference: recorded once from the program whose figures
// match every worked example. Later changes to the code must not change any
// of them. The rows come from tools/sharp_inputs: each lies next to a
// rounding boundary, so each slip named in its note moves a stored bit.

TEST(feet_per_minute, keeps_its_reference_bits) {
  const testing::sharp_row<1> rows[] = {
      {{127.5f}, 0x1.de2p+12f, "7650.00", "no slip can be made: one operation, stored"},
      {{98}, 0x1.6f8p+12f, "5880.00", "no slip can be made: one operation, stored"},
  };
  testing::expect_rows(rows, "%4.2f", [](const float* in) { return feet_per_minute(in[0]); });
}

TEST(piston_speed_from, keeps_its_reference_bits) {
  const testing::sharp_row<2> rows[] = {
      {{4.53f, 8101}, 0x1.97c018p+6f, "101.94", "store after stroke x rpm"},
  };
  testing::expect_rows(rows, "%4.2f", [](const float* in) { return piston_speed_from(in[0], in[1]); });
}

TEST(gas_velocity_from, keeps_its_reference_bits) {
  const testing::sharp_row<3> rows[] = {
      {{50.0716f, 3.3983f, 1.321f},
       0x1.4b5df4p+8f,
       "331.37",
       "store after piston_speed x bore;"
       " store after (piston_speed x bore) x bore;"
       " store after port_diameter x port_diameter"},
  };
  testing::expect_rows(rows, "%5.2f", [](const float* in) { return gas_velocity_from(in[0], in[1], in[2]); });
}

}  // namespace
}  // namespace torvel::geometry
