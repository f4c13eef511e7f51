// Exhaust sizing through the real binary.
#include <gtest/gtest.h>
#include <string>

#include "e2e/one_choice.h"

namespace torvel::testing {
namespace {

// Checks choices 39, 41 and 43 of the first menu, each run on its own through run_choice: the
// result line exactly, the order of the prompts, and the message that replaces a result when a
// divisor is 0 or a root would be negative.
TEST(header_tube_length, asks_size_rpm_then_diameter) {
  session_output o = run_choice(menu::first, 39, "350 6000 1.75");
  // Fits 350 * 1900 / (6000 * 1.75 * 1.75) = 36.190.
  EXPECT_EQ(o.out, "Header tube length is 36.190 Inches\n");
  EXPECT_TRUE(in_order(o.err, {"Enter Engine size in cubic inches     ex.  425.58\n",
                               "Enter Maximum RPM     ex.  11500\n", "Enter header tube diameter\n"}))
      << o.err;
}

TEST(pipe_diameter, asks_the_length_between_size_and_rpm) {
  session_output o = run_choice(menu::first, 41, "302 30 6500");
  // The same relation solved for the diameter: the square root of 302 * 1900 / (30 * 6500) is
  // 1.715.
  EXPECT_EQ(o.out, "Header tube diameter is 1.715 Inches\n");
  EXPECT_TRUE(in_order(o.err, {"Enter Engine size in cubic inches     ex.  425.58\n", "Enter Header tube length\n",
                               "Enter Maximum RPM     ex.  11500\n"}))
      << o.err;
}

TEST(minimum_collector, asks_size_then_collector_diameter) {
  session_output o = run_choice(menu::first, 43, "350 3");
  // Fits 350 / (pi * 3 * 3) = 12.379.
  EXPECT_EQ(o.out, "Minimum collect length is 12.379 Inches\n");
  EXPECT_TRUE(in_order(o.err, {"Enter Engine size in cubic inches     ex.  425.58\n", "Enter collector diameter\n"}))
      << o.err;
}

struct refusal_case {
  int choice;
  const char* answers;
  const char* message;
};

TEST(exhaust_sizing, refuses_zero_divisors_and_negative_roots) {
  const refusal_case cases[] = {
      {39, "350 6000 0", "No result: the header tube diameter is 0.\n"},
      {39, "350 0 1.75", "No result: the maximum RPM is 0.\n"},
      {41, "350 0 6000", "No result: the header tube length is 0.\n"},
      {41, "350 36 0", "No result: the maximum RPM is 0.\n"},
      {41, "350 -36 6000", "No result: the diameter would be the square root of a negative number.\n"},
      {43, "350 0", "No result: the collector diameter is 0.\n"},
  };
  for (const refusal_case& c : cases) {
    session_output o = run_choice(menu::first, c.choice, c.answers);
    EXPECT_EQ(o.out, "") << c.choice << " " << c.answers;
    // The message must come once, and on standard error, since standard output has to stay empty
    // for piped use.
    EXPECT_EQ(count_of(o.err, c.message), 1u) << o.err;
  }
}

// The sign of the whole quotient decides, not that of each answer: -350 over -36 gives the same
// root as 350 over 36.
TEST(pipe_diameter, takes_the_root_of_a_positive_quotient_of_negatives) {
  EXPECT_EQ(run_choice(menu::first, 41, "-350 -36 6000").out, "Header tube diameter is 1.755 Inches\n");
}

}  // namespace
}  // namespace torvel::testing
