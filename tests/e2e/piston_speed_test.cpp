// Piston speed through the real binary.
#include <gtest/gtest.h>
#include <string>

#include "support/session.h"

namespace torvel::testing {
namespace {

TEST(piston_speed_session, prints_feet_per_minute_after_its_two_prompts) {
  struct run_case {
    const char* answers;
    const char* out;
  };
  const run_case cases[] = {
      {"3.48 6000", "Piston Speed is 3480.00 Feet per minute\n"},
      {"3.75 7000", "Piston Speed is 4375.00 Feet per minute\n"},
      {"4 8500", "Piston Speed is 5666.67 Feet per minute\n"},
      {"0 6000", "Piston Speed is 0.00 Feet per minute\n"},
      {"-3.48 6000", "Piston Speed is -3480.00 Feet per minute\n"},
  };
  session_options plain;
  plain.terminal = false;
  for (const run_case& c : cases) {
    session_output o = run_session(std::string("22\n") + c.answers + "\n", "", plain);
    EXPECT_EQ(o.exit_status, 0) << c.answers;
    EXPECT_EQ(o.out, c.out) << c.answers;
    EXPECT_TRUE(in_order(o.err, {"Enter Stroke in inches     ex.  3.750\n", "Enter Maximum RPM     ex.  11500\n"}))
        << o.err;
  }
}

}  // namespace
}  // namespace torvel::testing
