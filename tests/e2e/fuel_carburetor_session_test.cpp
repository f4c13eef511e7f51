// Fuel pump pressure and carburetor size end to end.
#include <gtest/gtest.h>
#include <string>

#include "support/session.h"

namespace torvel::testing {
namespace {

// Runs choices 29 and 30 twice each in one session, with answers on separate lines and on a shared
// one. The 0 after the second 29 is an acceleration; only the last 0 ends the run.
TEST(fuel_carburetor_session, print_the_pump_pressure_and_the_carburetor_size) {
  session_output o = without_terminal("29\n1.5\n29\n0\n30\n350\n6000\n.85\n30\n350 6000 85\n0\n");
  EXPECT_EQ(o.exit_status, 0);
  // The pressures fit 4.5 + 8 * G. The efficiency is taken as a fraction, so 85 gives 100 times
  // the figure for .85, not the same one.
  EXPECT_EQ(o.out,
            "Minimum fuel pump pressure at stand still before regulator 16.50 PSI\n"
            "Minimum fuel pump pressure at stand still before regulator 4.50 PSI\n"
            "Carburetor size is 516.49 CFM\n"
            "Carburetor size is 51649.30 CFM\n");
  EXPECT_TRUE(in_order(o.err, {"Enter Maximum car acceleration in G's X.XX\n",
                               "Enter Maximum car acceleration in G's X.XX\n",
                               "Enter Engine size in cubic inches     ex.  425.58\n",
                               "Enter Maximum RPM     ex.  11500\n", "Enter Volumetric Efficiency .XXX\n"}))
      << o.err;
}

}  // namespace
}  // namespace torvel::testing
