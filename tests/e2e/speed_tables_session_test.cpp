// Road speed and engine speed tables through the real binary.
#include <gtest/gtest.h>
#include <string>

#include "e2e/one_choice.h"

namespace torvel::testing {
namespace {

// Runs choices 57 and 60 of the second menu, one choice a run, and compares the tables they write
// on standard output with the prompts on standard error. The two tables are inverses that share
// these headers: one steps through engine speeds and computes road speeds, the other does the
// reverse. Sweep limits, rows with zeros and refusals are covered for both.
const std::string headers =
    "Speed in                @\n"
    "  MPH                  RPM\n";

TEST(speed_table, writes_a_row_per_engine_speed) {
  session_output o = run_choice(menu::second, 57, "2000 6000 1000 3.73 28");
  // The speed is RPM * diameter / (gear ratio * 336): 2000 * 28 / (3.73 * 336) = 44.68. Both ends
  // of the range get a row.
  EXPECT_EQ(o.out, headers +
                       " 44.68                2000\n"
                       " 67.02                3000\n"
                       " 89.37                4000\n"
                       " 111.71                5000\n"
                       " 134.05                6000\n");
  EXPECT_TRUE(in_order(o.err, {"Enter LOWEST RPM\n", "Enter HIGHEST RPM\n", "Show speed every XX RPM\n",
                               "Enter Gear ratio\n", "Enter Tire diameter\n"}))
      << o.err;
}

// HIGHEST 3001 keeps no allowance in single precision, so the eleventh
// accumulated speed, just above 3001, is left out.
TEST(speed_table, loses_the_allowance_above_2048) {
  session_output o = run_choice(menu::second, 57, "3000 3001 0.1 3.73 28");
  ASSERT_EQ(o.out.rfind(headers, 0), 0u) << o.out;
  std::string rows = o.out.substr(headers.size());
  EXPECT_EQ(count_of(rows, "\n"), 10u) << rows;
  // The engine speed is shown rounded: 3000.0 to 3000.4 appear as 3000 and 3000.5 to 3000.9 as
  // 3001, five rows each.
  EXPECT_EQ(count_of(rows, "                3000\n"), 5u) << rows;
  EXPECT_EQ(count_of(rows, "                3001\n"), 5u) << rows;
  EXPECT_EQ(rows.rfind(" 67.02                3000\n", 0), 0u) << rows;
}

TEST(rpm_table, writes_a_row_per_road_speed) {
  session_output o = run_choice(menu::second, 60, "50 100 10 3.73 28");
  // The same relation solved for RPM: 50 * 3.73 * 336 / 28 = 2238.0.
  EXPECT_EQ(o.out, headers +
                       " 50.00              2238.0\n"
                       " 60.00              2685.6\n"
                       " 70.00              3133.2\n"
                       " 80.00              3580.8\n"
                       " 90.00              4028.4\n"
                       " 100.00              4476.0\n");
  EXPECT_TRUE(in_order(o.err, {"Enter LOWEST MPH\n", "Enter HIGHEST MPH\n", "Show RPM every XX MPH\n",
                               "Enter Gear ratio\n", "Enter Tire diameter\n"}))
      << o.err;
}

TEST(rpm_table, sweeps_101_rows_in_tenths) {
  session_output o = run_choice(menu::second, 60, "50 60 0.1 3.73 28");
  ASSERT_EQ(o.out.rfind(headers + " 50.00              2238.0\n", 0), 0u) << o.out;
  // Two header lines, then 50 and the 100 steps of 0.1 after it. The last row has to survive the
  // rounding of the accumulated steps.
  EXPECT_EQ(count_of(o.out, "\n"), 2u + 101u);
  const std::string last = " 60.00              2685.6\n";
  EXPECT_EQ(o.out.substr(o.out.size() - last.size()), last);
}

TEST(speed_tables, write_headers_only_when_lowest_is_above_highest) {
  EXPECT_EQ(run_choice(menu::second, 57, "6000 2000 1000 3.73 28").out, headers);
  EXPECT_EQ(run_choice(menu::second, 60, "100 50 10 3.73 28").out, headers);
}

struct refusal_case {
  int choice;
  const char* answers;
  const char* message;
};

// The divisor differs by table: the gear ratio in 57, the tire diameter in 60. Empty standard
// output shows that the check comes before the headers.
TEST(speed_tables, refuse_a_zero_divisor_before_the_headers) {
  const refusal_case cases[] = {
      {57, "2000 6000 1000 0 28", "No result: the gear ratio is 0.\n"},
      {60, "50 100 10 3.73 0", "No result: the tire diameter is 0.\n"},
  };
  for (const refusal_case& c : cases) {
    session_output o = run_choice(menu::second, c.choice, c.answers);
    EXPECT_EQ(o.out, "") << c.choice;
    EXPECT_EQ(count_of(o.err, c.message), 1u) << o.err;
  }
}

// The same two figures swapped: a zero diameter in 57 or a zero gear ratio in 60 only multiplies,
// so the rows are written with 0 and nothing is refused.
TEST(speed_tables, give_zero_rows_for_a_zero_in_the_numerator) {
  session_output o = run_choice(menu::second, 57, "2000 3000 1000 3.73 0");
  EXPECT_EQ(o.out, headers + " 0.00                2000\n 0.00                3000\n");
  o = run_choice(menu::second, 60, "50 60 10 0 28");
  EXPECT_EQ(o.out, headers + " 50.00                0.0\n 60.00                0.0\n");
}

}  // namespace
}  // namespace torvel::testing
