// Rod-stroke ratios and rod lengths through the real binary.
#include <gtest/gtest.h>
#include <string>

#include "e2e/rod_tables.h"
#include "support/session.h"

namespace torvel::testing {
namespace {

// Expected once in each of the four dialogues that the prompt-order test runs, as each of them
// asks for the stroke last.
const std::string stroke_prompt = "Enter Stroke in inches     ex.  3.750\n";

// input is a bare pointer, so the text behind it must outlive the loop: literals do, and so do the
// named table strings. out is a std::string because some expected outputs are joined from headers
// and rows.
struct run_case {
  const char* input;
  std::string out;
};

// The first number picks the calculation: 12 divides rod length by stroke (5.7 / 3.48 = 1.638), 18
// multiplies ratio by stroke (1.75 * 3.48 = 6.09), and 15 and 20 tabulate the same two. Table
// answers come as lowest, highest, step, stroke. Equal bounds give one row; a lowest above the
// highest gives the headers alone.
TEST(rod_ratio_session, prints_results_and_tables_on_standard_output) {
  const run_case cases[] = {
      {"12\n5.7 3.48\n", "Rod Stroke ratio is 1.638:1.\n"},
      {"18\n1.75 3.48\n", "Rod Length is 6.0900 inches.\n"},
      {rod_ratio_table_input.c_str(), rod_ratio_table},
      {rod_length_table_input.c_str(), rod_length_table},
      {"15\n6.0 6.0 0.1 3.48\n", rod_ratio_headers + "  1.724:1             3.480                     6.0000\n"},
      {"15\n6.2 5.7 0.1 3.48\n", rod_ratio_headers},
      // a stroke of 0 gives rod lengths of 0, nothing undefined
      {"20\n1.5 1.6 0.1 0\n", rod_length_headers +
                                  "  0.0000               0.000                   1.5000:1\n"
                                  "  0.0000               0.000                   1.6000:1\n"},
  };
  for (const run_case& c : cases) {
    session_output o = without_terminal(c.input);
    EXPECT_EQ(o.exit_status, 0) << c.input;
    // Whole-output equality also proves that no prompt leaks into standard output.
    EXPECT_EQ(o.out, c.out) << c.input;
  }
}

TEST(rod_ratio_session, a_hundredth_step_gives_51_rows) {
  session_output o = without_terminal("20\n1.5 2.0 0.01 3.48\n");
  // Two header lines, then (2.0 - 1.5) / 0.01 + 1 = 51 rows, both ends included.
  EXPECT_EQ(count_of(o.out, "\n"), 2u + 51u);
  // Adding 0.01 fifty times can drift off 2.0, so the closing row is checked by content too: 2.0 *
  // 3.48 = 6.96.
  EXPECT_TRUE(o.out.ends_with("  6.9600               3.480                   2.0000:1\n")) << o.out;
}

TEST(rod_ratio_session, asks_in_order_on_standard_error) {
  session_output o = without_terminal("12\n5.7 3.48\n15\n5.7 6.2 0.1 3.48\n18\n1.75 3.48\n20\n1.5 1.8 0.05 3.48\n");
  EXPECT_TRUE(in_order(o.err, {"Enter Rod Length\n", stroke_prompt, "Enter Shortest Rod Length\n",
                               "Enter Longest Rod Length\n", "Show Ratio every .xxx inches\n", stroke_prompt,
                               "Enter Rod Stroke ratio\n", stroke_prompt, "Enter Smallest Rod Stroke ratio\n",
                               "Enter Largest Rod Stroke ratio\n", "Show Rod Length every .xxx inches\n",
                               stroke_prompt}))
      << o.err;
}

// The table sweeps the kept x itself: after 1 to 3 it holds 4, so a LOWEST
// answered without a number goes on from there.
TEST(rod_ratio_session, no_number_lowest_goes_on_from_the_last_x) {
  // The second table runs from the kept 4 to 5 with stroke 3, so its first ratio is 4 / 3 = 1.333.
  session_output o = without_terminal("15\n1\n3\n1\n3\n15\nnone\n5\n1\n3\n");
  EXPECT_EQ(o.exit_status, 0);
  EXPECT_EQ(o.out, rod_ratio_headers +
                       "  0.333:1             3.000                     1.0000\n"
                       "  0.667:1             3.000                     2.0000\n"
                       "  1.000:1             3.000                     3.0000\n" +
                       rod_ratio_headers +
                       "  1.333:1             3.000                     4.0000\n"
                       "  1.667:1             3.000                     5.0000\n");
}

// HIGHEST is kept with its allowance, as stored: answered without a number
// it is raised once more, so 2 becomes 2.0001, then 2.0002, then 2.0003, and
// a LOWEST just below each takes its one row.
TEST(rod_ratio_session, a_highest_without_a_number_is_the_raised_one_raised_again) {
  // Without the second raise the limit would stay at 2.0001, and a start of 2.00015 would print no
  // row. The step of 1 then overshoots, which keeps each table to one row.
  session_output o = without_terminal(
      "15\n1 2 0.5 1\n"
      "15\n2.00015\nnone\n1\n1\n"
      "15\n2.00025\nnone\n1\n1\n");
  EXPECT_EQ(o.exit_status, 0);
  EXPECT_EQ(o.out, rod_ratio_headers +
                       "  1.000:1             1.000                     1.0000\n"
                       "  1.500:1             1.000                     1.5000\n"
                       "  2.000:1             1.000                     2.0000\n" +
                       rod_ratio_headers + "  2.000:1             1.000                     2.0001\n" +
                       rod_ratio_headers + "  2.000:1             1.000                     2.0003\n");
}

// Ratios divide by the stroke, unlike the length table, where a stroke of 0 merely multiplies to
// 0.
TEST(rod_ratio_session, a_stroke_of_0_refuses_the_ratio_and_its_whole_table) {
  for (const char* input : {"12\n5.7 0\n", "15\n5.7 6.2 0.1 0\n"}) {
    session_output o = without_terminal(input);
    EXPECT_EQ(o.exit_status, 0) << input;
    EXPECT_EQ(o.out, "") << "no header lines either: " << input;
    // Once per request, not per row: 5.7 to 6.2 by 0.1 would otherwise be six rows.
    EXPECT_EQ(count_of(o.err, "No result: the stroke is 0.\n"), 1u) << o.err;
  }
}

}  // namespace
}  // namespace torvel::testing
