// Tire diameter end to end.
#include <gtest/gtest.h>
#include <string>

#include "support/session.h"

namespace torvel::testing {
namespace {

// Runs choice 84 twice, first with one figure a line, then with three on one line: 2*195*0.75 +
// 16*25.4 = 698.90 and 2*205*0.60 + 15*25.4 = 627.00; the prompts go to standard error.
TEST(tire_diameter_session, asks_width_aspect_and_wheel_and_prints_the_diameter) {
  session_output o = without_terminal("95\n84\n195\n75\n16\n84\n205 60 15\n0\n");
  EXPECT_EQ(o.exit_status, 0);
  EXPECT_EQ(o.out, "Tire Diameter is 698.90\nTire Diameter is 627.00\n");
  EXPECT_TRUE(in_order(o.err, {"Enter Tire Width     ex.  195\n", "Enter Aspect Ratio   ex.  75\n",
                               "Enter Wheel Diameter in inches     ex.  16\n"}))
      << o.err;
}

}  // namespace
}  // namespace torvel::testing
