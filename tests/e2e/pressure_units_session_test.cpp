// Pressure units end to end: both choices on the second menu, each echoing the
// typed value with its own unit's decimals before the converted figure. The
// conversions themselves are in the unit tables.
#include <gtest/gtest.h>
#include <string>

#include "support/session.h"

namespace torvel::testing {
namespace {

TEST(pressure_units_session, both_conversions_print_typed_and_converted_figures) {
  session_output o = without_terminal("95\n72\n14.7\n73\n29.92\n0\n");
  EXPECT_EQ(o.exit_status, 0);
  EXPECT_EQ(o.out,
            "14.70 PSI = 29.921 inches of Mercury\n"
            "29.920 inches of Mercury = 14.70 PSI\n");
  EXPECT_TRUE(in_order(o.err, {"Enter PSI\n", "Enter inches of Mercury\n"})) << o.err;
}

}  // namespace
}  // namespace torvel::testing
