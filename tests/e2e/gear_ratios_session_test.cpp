// Gear ratios through the real binary.
#include <gtest/gtest.h>
#include <string>

#include "e2e/one_choice.h"

namespace torvel::testing {
namespace {

// Checks choices 75, 78 and 81 of the second menu for their ratios, their prompts and their
// refusal of a zero divisor, mostly with one fresh run per case. The exception is a single long
// session, needed because it tests what the program remembers between calculations. The same row
// type serves results and refusals, so its last field is compared with standard output in one test
// and counted in standard error in the other.
struct ratio_case {
  int choice;
  const char* answers;
  const char* out;
};

TEST(gear_ratios, print_the_ratio_after_their_prompts) {
  // Choice 75 fits speed * width / horsepower, 110 * 10 / 400 = 2.750, and 78 is that divided by
  // 1.8, giving 1.528. Choice 81 fits RPM * diameter / (speed * 336): 3000 * 26 / (60 * 336) =
  // 3.869.
  const ratio_case cases[] = {
      {75, "110 10 400", "First gear ratio is 2.750\n"},
      {75, "100 9 500", "First gear ratio is 1.800\n"},
      {78, "110 10 400", "First gear ratio is 1.528\n"},
      {78, "100 9 500", "First gear ratio is 1.000\n"},
      {81, "60 26 3000", "Rear gear ratio is 3.869\n"},
      {81, "10 26 6000", "Rear gear ratio is 46.429\n"},
  };
  for (const ratio_case& c : cases) EXPECT_EQ(run_choice(menu::second, c.choice, c.answers).out, c.out) << c.choice;
}

TEST(first_gear, asks_speed_tread_width_and_horsepower) {
  for (int choice : {75, 78}) {
    session_output o = run_choice(menu::second, choice, "110 10 400");
    EXPECT_TRUE(in_order(o.err, {"Enter MPH     ex.  111.5\n", "Enter Tread Width in inches\n",
                                 "Enter Maximum Horsepower of engine\n"}))
        << o.err;
  }
}

TEST(rear_gear, asks_speed_tire_diameter_and_rpm) {
  session_output o = run_choice(menu::second, 81, "130 28 7000");
  EXPECT_EQ(o.out, "Rear gear ratio is 4.487\n");
  EXPECT_TRUE(in_order(o.err, {"Enter MPH     ex.  111.5\n", "Enter Tire Diameter in inches\n",
                               "Enter Maximum RPM     ex.  11500\n"}))
      << o.err;
}

// Choice 81's tire diameter is a figure of its own: answered without a
// number it keeps what 81 was last given, whatever the speed tables were
// given since; those two share theirs.
TEST(rear_gear, no_number_tire_diameter_is_its_own) {
  // Lowest and highest are equal in each speed table, so each prints one row. The word none stands
  // where a tire diameter is due, and the answers after it must still be read in their places.
  session_output o = without_terminal(
      "95\n81\n60 26 3000\n"
      "57\n2000 2000 1000 3.73 28\n"
      "60\n50 50 10 3.73 30\n"
      "81\n60\nnone\n3000\n"
      "57\n2000 2000 1000 3.73\nnone\n0\n");
  const std::string headers = "Speed in                @\n  MPH                  RPM\n";
  EXPECT_EQ(o.exit_status, 0);
  EXPECT_EQ(o.out, "Rear gear ratio is 3.869\n" + headers + " 44.68                2000\n" + headers +
                       " 50.00              2088.8\n"
                       "Rear gear ratio is 3.869\n" +  // 26, not 30 (4.464) or 28 (4.167)
                       headers + " 47.87                2000\n");  // choice 60's 30
}

TEST(gear_ratios, refuse_a_zero_divisor) {
  // Here the third field holds the message expected on standard error, not a result.
  const ratio_case cases[] = {
      {75, "110 10 0", "No result: the horsepower is 0.\n"},
      {78, "110 10 0", "No result: the horsepower is 0.\n"},
      {81, "0 26 3000", "No result: the speed is 0.\n"},
  };
  for (const ratio_case& c : cases) {
    session_output o = run_choice(menu::second, c.choice, c.answers);
    EXPECT_EQ(o.out, "") << c.choice;
    EXPECT_EQ(count_of(o.err, c.out), 1u) << o.err;
  }
}

}  // namespace
}  // namespace torvel::testing
