// Bore increase end to end: prompt order, the result and the two notes.
#include <gtest/gtest.h>
#include <string>

#include "support/session.h"

namespace torvel::testing {
namespace {

const std::string old_prompt = "Enter OLD Bore X.XXX\n";
const std::string new_prompt = "Enter NEW Bore X.XXX\n";
const std::string horsepower_prompt = "Enter Maximum Horsepower of engine\n";
const std::string notes =
    "NOTE: Compression Ratio and Rod Stroke Ratio must be the same \n"
    "      as before Bore size change \n";


TEST(bore_increase_session, asks_both_bores_then_horsepower_and_notes_each_result) {
  session_output o = without_terminal("95\n67\n4.000\n4.030\n400\n67\n4.03 4.00 400\n67\n4 4 400\n0\n");
  EXPECT_EQ(o.exit_status, 0);
  EXPECT_EQ(o.out, "Added Horsepower is 2.41.\nAdded Horsepower is -2.37.\nAdded Horsepower is 0.00.\n");
  EXPECT_TRUE(in_order(o.err, {old_prompt, new_prompt, horsepower_prompt, notes, old_prompt, new_prompt,
                               horsepower_prompt, notes, old_prompt, new_prompt, horsepower_prompt, notes}))
      << o.err;
}

TEST(bore_increase_session, old_bore_of_0_gives_no_result_and_uses_up_its_answers) {
  // The horsepower answer must not be left over for the menu: 72 runs next.
  session_output o = without_terminal("95\n67\n0\n4.03\n400\n72\n1\n0\n");
  EXPECT_EQ(o.exit_status, 0);
  EXPECT_EQ(o.out, "1.00 PSI = 2.035 inches of Mercury\n");
  EXPECT_TRUE(in_order(o.err, {horsepower_prompt, "No result: the OLD bore is 0.\n", "Enter PSI\n"})) << o.err;
  EXPECT_EQ(o.err.find("NOTE:"), std::string::npos);
  EXPECT_EQ(o.err.find("inf"), std::string::npos);
  EXPECT_EQ(o.err.find("nan"), std::string::npos);
}

// Figures single precision cannot hold, in every calculation of this issue
// that can reach one: no result line, a message, never inf or nan.
TEST(beyond_single_precision, is_refused_with_a_message_in_each_calculation) {
  const char* inputs[] = {
      "95\n67\n4\n1e20\n400\n",        // the new piston area
      "95\n67\n1e20\n4\n400\n",        // the old area: the gain would pass as -2/5
      "95\n72\n3e38\n",                 // the inches of mercury
      "95\n84\n3e38\n75\n16\n",         // the sidewalls
      "29\n3e38\n",                      // the pump pressure
      "30\n3e38\n6000\n.85\n",           // the total flow
  };
  for (const char* input : inputs) {
    session_output o = without_terminal(std::string(input) + "0\n");
    EXPECT_EQ(o.exit_status, 0) << input;
    EXPECT_EQ(o.out, "") << input;
    EXPECT_NE(o.err.find("No result: a figure is beyond the range of single precision.\n"), std::string::npos)
        << input << o.err;
    for (const char* bad : {"inf", "nan"}) EXPECT_EQ(o.err.find(bad), std::string::npos) << input << bad;
  }
}

}  // namespace
}  // namespace torvel::testing
