// Piston speed through the real binary: its two prompts, both answers on one
// line, and the figure on standard output in its format. The figures
// themselves are in the unit tables.
#include <gtest/gtest.h>
#include <string>

#include "support/session.h"

namespace torvel::testing {
namespace {

TEST(piston_speed_session, prints_feet_per_minute_after_its_two_prompts) {
  session_output o = without_terminal("22\n3.48 6000\n");
  EXPECT_EQ(o.exit_status, 0);
  EXPECT_EQ(o.out, "Piston Speed is 3480.00 Feet per minute\n");
  EXPECT_TRUE(in_order(o.err, {"Enter Stroke in inches     ex.  3.750\n", "Enter Maximum RPM     ex.  11500\n"}))
      << o.err;
}

}  // namespace
}  // namespace torvel::testing
