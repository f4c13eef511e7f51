// Quarter-mile estimates through the real binary: prompts on standard error,
// results and tables on standard output or the printer.
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

#include "support/fake_printer.h"
#include "support/session.h"

namespace torvel::testing {
namespace {

const std::string horsepower_prompt = "Enter Maximum Horsepower of engine\n";
const std::string weight_prompt = "Enter weight of car plus driver\n";
// Choice 51 prints these two lines even when the sweep has no rows; choice 54 has no headers, so
// its empty sweep prints nothing.
const std::string mph_headers =
    " Required               @\n"
    "Horsepower             MPH\n";


// `out` is the whole of standard output, so an extra line or a missing newline fails the case.
struct run_case {
  const char* what;
  const char* input;  // after "95" selects the second menu
  std::string out;
};

TEST(quarter_mile_session, prints_each_estimate_on_standard_output) {
  // The figures fit three formulas. Choice 46: 10 + 221 x cube root of (horsepower / weight), so
  // 400 / 3200 = 0.125 gives 10 + 110.5 = 120.50, and 0 hp leaves 10.00. Choices 48 and 51:
  // (0.00426 x MPH)^3 x weight. Choice 54: 195 x weight / ET^3, so 585000 / 1000 = 585.00. At
  // 113.1 MPH the exact result is about 335.53503, so close to a rounding boundary that a tiny
  // difference in precision changes the last cent.
  const run_case cases[] = {
      {"46 at 500 hp", "46\n500 3000\n", "Estimated MPH is 131.62.\n"},
      {"46 at 400 hp, 3200", "46\n400 3200\n", "Estimated MPH is 120.50.\n"},
      {"46 at 0 hp", "46\n0 3000\n", "Estimated MPH is 10.00.\n"},
      {"48 at 120 mph", "48\n120 3000\n", "Required horsepower is 400.77.\n"},
      {"48 at 113.1 mph", "48\n113.1 3000\n", "Required horsepower is 335.54.\n"},
      {"51 from 100 to 120 every 5", "51\n100 120 5 3000\n",
       mph_headers +
           "  231.93              100.0\n"
           "  268.48              105.0\n"
           "  308.69              110.0\n"
           "  352.73              115.0\n"
           "  400.77              120.0\n"},
      {"51 at 113.1 only: a cent below 48", "51\n113.1 113.1 1 3000\n", mph_headers + "  335.53              113.1\n"},
      {"51 with LOWEST above HIGHEST", "51\n120 100 5 3000\n", mph_headers},
      {"54 from 10 to 11 every 0.25", "54\n10 11 0.25 3000\n",
       "Required horsepower is 585.00 for 10.000 ET.\n"
       "Required horsepower is 543.23 for 10.250 ET.\n"
       "Required horsepower is 505.35 for 10.500 ET.\n"
       "Required horsepower is 470.90 for 10.750 ET.\n"
       "Required horsepower is 439.52 for 11.000 ET.\n"},
      {"54 with LOWEST above HIGHEST", "54\n11 10 0.25 3000\n", ""},
  };
  for (const run_case& c : cases) {
    session_output o = without_terminal(std::string("95\n") + c.input);
    // The inputs hold no closing 0, so this also checks that running out of input at a menu is a
    // normal end.
    EXPECT_EQ(o.exit_status, 0) << c.what;
    EXPECT_EQ(o.out, c.out) << c.what;
  }
}

TEST(quarter_mile_session, asks_in_order_on_standard_error) {
  // One 95 serves all four choices, because the second menu stays current after a calculation.
  session_output o = without_terminal("95\n46\n500 3000\n48\n120 3000\n51\n100 120 5 3000\n54\n10 11 0.25 3000\n");
  EXPECT_TRUE(in_order(o.err, {horsepower_prompt, weight_prompt, "Enter MPH\n", weight_prompt, "Enter LOWEST MPH\n",
                               "Enter HIGHEST MPH\n", "Show Horsepower every X.X MPH\n", weight_prompt,
                               "Enter LOWEST ET\n", "Enter HIGHEST ET\n", "Show Horsepower every X.XX Seconds\n",
                               weight_prompt}))
      << o.err;
  EXPECT_EQ(count_of(o.err, "Enter MPH     ex."), 0u) << "choice 48 has its own speed prompt";
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(quarter_mile_session, long_sweeps_accumulate_the_speed_in_single_precision) {
  struct sweep_case {
    const char* input;
    std::size_t rows;
    const char* last;
  };
  // Counted exactly, 60 to 200 by 0.1 would be 1401 rows. The last row's 1852.72 belongs to a
  // speed near 199.903 (199.9 itself gives 1852.63), so the next step lands near 200.003, beyond
  // HIGHEST, and 1400 rows remain. The shorter sweeps still reach their upper end.
  const sweep_case cases[] = {
      {"51\n60 200 0.1 3000\n", 1400, "  1852.72              199.9"},
      {"51\n100 110 0.1 3000\n", 101, "  308.69              110.0"},
      {"54\n10 11 0.1 3000\n", 11, "Required horsepower is 439.52 for 11.000 ET."},
  };
  for (const sweep_case& c : cases) {
    session_output o = without_terminal(std::string("95\n") + c.input);
    std::vector<std::string> lines = lines_of(o.out);
    // The second character tells 51 from 54, so a new case must start with one of these choices.
    std::size_t headers = c.input[1] == '1' ? 2 : 0;
    // This has to stop the test on a mismatch, since back() on an empty vector is undefined.
    ASSERT_EQ(lines.size(), headers + c.rows) << c.input;
    EXPECT_EQ(lines.back(), c.last) << c.input;
  }
  session_output o = without_terminal("95\n51\n60 200 0.1 3000\n");
  EXPECT_EQ(count_of(o.out, "200.0\n"), 0u) << "the accumulated speed passes 200.0001 before it prints 200.0";
}

TEST(quarter_mile_session, undefined_results_name_their_cause) {
  struct refusal_case {
    const char* input;
    std::string out;
    const char* message;
  };
  const refusal_case cases[] = {
      {"46\n500 0\n", "", "No result: the weight of car plus driver is 0.\n"},
      {"46\n-500 3000\n", "", "No result: the horsepower-to-weight ratio is negative.\n"},
      {"46\n500 -3000\n", "", "No result: the horsepower-to-weight ratio is negative.\n"},
      // only the row at an elapsed time of 0 is left out; the sweep goes on
      {"54\n-1 1 1 3000\n",
       "Required horsepower is -585000.00 for -1.000 ET.\n"
       "Required horsepower is 585000.00 for 1.000 ET.\n",
       "Row for 0 left out: the elapsed time is 0.\n"},
  };
  for (const refusal_case& c : cases) {
    session_output o = without_terminal(std::string("95\n") + c.input);
    EXPECT_EQ(o.exit_status, 0) << c.input;
    EXPECT_EQ(o.out, c.out) << c.input;
    // Exactly one match, so a repeated message fails as well as a missing one.
    EXPECT_EQ(count_of(o.err, c.message), 1u) << o.err;
    EXPECT_EQ(o.err.find("inf"), std::string::npos) << o.err;
    EXPECT_EQ(o.err.find("nan"), std::string::npos) << o.err;
  }
}

TEST(quarter_mile_session, tables_go_to_the_printer_and_prompts_to_the_screen) {
  fake_printer printer;
  session_options o;
  o.path = printer.path();
  // The key "2" picks the printer as the destination for tables.
  session_output out = run_session("95\n51\n100 120 5 3000\n54\n10 11 0.25 3000\n48\n120 3000\n0\n", "2", o);
  EXPECT_EQ(out.exit_status, 0);
  EXPECT_EQ(out.out, "Required horsepower is 400.77.\n") << "single results stay on standard output";
  EXPECT_EQ(printer.printout(), mph_headers +
                                    "  231.93              100.0\n"
                                    "  268.48              105.0\n"
                                    "  308.69              110.0\n"
                                    "  352.73              115.0\n"
                                    "  400.77              120.0\n"
                                    "Required horsepower is 585.00 for 10.000 ET.\n"
                                    "Required horsepower is 543.23 for 10.250 ET.\n"
                                    "Required horsepower is 505.35 for 10.500 ET.\n"
                                    "Required horsepower is 470.90 for 10.750 ET.\n"
                                    "Required horsepower is 439.52 for 11.000 ET.\n");
  EXPECT_TRUE(in_order(out.err, {"Enter LOWEST MPH\n", "Enter HIGHEST MPH\n", "Show Horsepower every X.X MPH\n",
                                 weight_prompt, "Enter LOWEST ET\n"}));
}

}  // namespace
}  // namespace torvel::testing
