// Nitrous advice end to end: the reminder follows every heat-range result.
#include <gtest/gtest.h>
#include <string>

#include "support/session.h"

namespace torvel::testing {
namespace {

TEST(nitrous_session, heat_range_with_its_reminder_and_timing_retard) {
  session_output o = without_terminal("44\n150\n44\n0\n45\n100\n0\n");
  EXPECT_EQ(o.exit_status, 0);
  EXPECT_EQ(o.out,
            "Make Spark Plugs 1.0 heat ranges colder\n"
            "REMEMBER: Spark plug gap may need to be reduced\n"
            "Make Spark Plugs 0.0 heat ranges colder\n"
            "REMEMBER: Spark plug gap may need to be reduced\n"
            "Retard timing 2.7 degrees\n");
  EXPECT_EQ(count_of(o.err, "Enter Horsepower increase from Nitrous\n"), 3u);
}

}  // namespace
}  // namespace torvel::testing
