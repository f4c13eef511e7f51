// Pressure units end to end: the typed value echoed with its unit's decimals.
#include <gtest/gtest.h>
#include <string>

#include "support/session.h"

namespace torvel::testing {
namespace {

TEST(pressure_units_session, both_conversions_print_typed_and_converted_figures) {
  session_output o = without_terminal("95\n72\n14.7\n72\n1\n73\n29.92\n73\n1\n72\n-1\n0\n");
  EXPECT_EQ(o.exit_status, 0);
  EXPECT_EQ(o.out,
            "14.70 PSI = 29.921 inches of Mercury\n"
            "1.00 PSI = 2.035 inches of Mercury\n"
            "29.920 inches of Mercury = 14.70 PSI\n"
            "1.000 inches of Mercury = 0.49 PSI\n"
            "-1.00 PSI = -2.035 inches of Mercury\n");
  EXPECT_TRUE(in_order(o.err, {"Enter PSI\n", "Enter PSI\n", "Enter inches of Mercury\n",
                               "Enter inches of Mercury\n", "Enter PSI\n"}))
      << o.err;
}

}  // namespace
}  // namespace torvel::testing
