// Weather corrections end to end: prompts, results, and the corrected figure
// left in the stored maximum horsepower.
#include <gtest/gtest.h>
#include <string>

#include "support/session.h"

namespace torvel::testing {
namespace {

const std::string horsepower_prompt = "Enter Maximum Horsepower of engine\n";


TEST(weather_session, each_asks_old_new_and_horsepower_and_prints_the_correction) {
  session_output o = without_terminal("95\n68\n60\n90\n400\n69\n80\n20\n400\n70\n29.92\n28.5\n400\n0\n");
  EXPECT_EQ(o.exit_status, 0);
  EXPECT_EQ(o.out,
            "NEW Horsepower is 386.29.\n"
            "NEW Horsepower is 409.60.\n"
            "NEW Horsepower is 377.28.\n");
  EXPECT_TRUE(in_order(o.err, {"Enter OLD Terperature in degrees Fahrenheit\n",
                               "Enter NEW Temperature in degrees Fahrenheit\n", horsepower_prompt,
                               "Enter OLD Humidity in %\n", "Enter NEW Humidity in %\n", horsepower_prompt,
                               "Enter OLD Barometer\n", "Enter NEW Barometer\n", horsepower_prompt}))
      << o.err;
  EXPECT_EQ(o.err.find("Bad Choice"), std::string::npos);
}

TEST(weather_session, equal_readings_leave_the_horsepower_as_typed) {
  session_output o = without_terminal("95\n68\n75 75 400\n69\n50 50 400\n70\n29.92 29.92 400\n0\n");
  EXPECT_EQ(o.out, "NEW Horsepower is 400.00.\nNEW Horsepower is 400.00.\nNEW Horsepower is 400.00.\n");
}

// A horsepower answer without a number keeps the stored figure, so these
// show what choice 68 left behind.
TEST(weather_session, the_corrected_figure_replaces_the_typed_horsepower) {
  session_output o = without_terminal(
      "95\n68\n60\n90\n400\n"
      "70\n1\n1\nnone\n"        // equal readings print the stored horsepower
      "62\nnone\n0\n"           // no blower pressure prints it too
      "67\n4\n4.125\nnone\n"    // 2.54% of 386.29, not of 400 (10.16)
      "0\n");
  EXPECT_EQ(o.exit_status, 0);
  EXPECT_EQ(o.out,
            "NEW Horsepower is 386.29.\n"
            "NEW Horsepower is 386.29.\n"
            "Estimated HP is 386.29.\n"
            "Added Horsepower is 9.81.\n");
}

TEST(weather_session, a_figure_beyond_single_precision_is_refused_and_not_stored) {
  // 1e38 rising by four times itself cannot be held; the typed figure stays stored.
  session_output o = without_terminal("95\n70\n0\n100\n1e38\n70\n1 1 none\n0\n");
  EXPECT_EQ(o.exit_status, 0);
  EXPECT_EQ(o.out, "NEW Horsepower is 99999996802856924650656260769173209088.00.\n");
  EXPECT_TRUE(in_order(o.err, {"No result: a figure is beyond the range of single precision.\n"})) << o.err;
}

TEST(weather_session, run_as_calculations_with_the_pause_on_a_terminal) {
  session_output o = run_session("95\n68\n60 90 400\n70\n28.5 29.92 400\n0\n", "1ab");
  EXPECT_EQ(o.exit_status, 0);
  EXPECT_EQ(o.out, "NEW Horsepower is 386.29.\nNEW Horsepower is 422.72.\n");
  EXPECT_EQ(count_of(o.tty, "Please press any key to continue"), 2u);
  EXPECT_EQ(count_of(o.tty, "Bad Choice"), 0u);
}

}  // namespace
}  // namespace torvel::testing
