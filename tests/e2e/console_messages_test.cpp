// Each message the program gives when a table or a result cannot be had,
// through the real binary with no terminal: the exact bytes of standard
// output, and of standard error around them, so that a message on the wrong
// stream, a message changed or doubled, or a row let through shows at once.
#include <gtest/gtest.h>
#include <ostream>
#include <string>

#include "e2e/one_choice.h"
#include "support/session.h"

namespace torvel::testing {
namespace {

// Window text written before each menu.
const std::string disclaimer = "\n    \n\n\n\n";
// The line the cleared screen starts with before each calculation.
const std::string cleared_screen = "\n";

const std::string bore_prompt = "Enter Bore Size in inches     ex.  4.325\n";
const std::string stroke_prompt = "Enter Stroke in inches     ex.  3.750\n";
const std::string cylinders_prompt = "Enter Number of Cylinders \n";
const std::string engine_size_prompt = "Enter Engine size in cubic inches     ex.  425.58\n";
const std::string rpm_prompt = "Enter Maximum RPM     ex.  11500\n";
const std::string port_prompt = "Enter port (valve) diameter in inches     ex.  2.25\n";
const std::string rod_range_prompts =
    "Enter Shortest Rod Length\nEnter Longest Rod Length\nShow Ratio every .xxx inches\n" + stroke_prompt;
const std::string rod_ratio_headers =
    "Rod Stroke            Stroke                     Rod\n"
    "   Ratio                                        Length\n";

const std::string beyond_single = "a figure is beyond the range of single precision.\n";

// Standard error of a run that reaches the menu and ends there with its
// input: the start-up screens and the menu, each as the program writes them.
std::string opening(menu where) { return without_terminal(where == menu::second ? "95\n" : "").err; }

// A run that makes one choice and then ends at the menu it comes back to:
// its standard error is the opening, the cleared screen, the calculation's
// own lines, then the menu screen again.
std::string console_around(menu where, const std::string& calculation) {
  const std::string start = opening(where);
  std::size_t menu_screen = start.rfind(disclaimer);
  if (menu_screen == std::string::npos) {
    ADD_FAILURE() << "no menu screen in the opening: " << start;
    return {};
  }
  return start + cleared_screen + calculation + start.substr(menu_screen);
}

struct message_case {
  const char* name;
  menu where;
  int choice;
  std::string answers;  // after them the input ends
  std::string out;      // standard output, exactly
  std::string console;  // the calculation's lines on standard error, exactly
};

void PrintTo(const message_case& c, std::ostream* os) { *os << c.name; }

const message_case message_cases[] = {
    // ---- the step of a range table
    {"step_of_0_refuses_the_table", menu::first, 15, "5.7 6.2 0 3.48", "",
     rod_range_prompts + "Table refused: the step must be greater than 0.\n"},
    {"negative_step_refuses_the_table", menu::first, 15, "5.7 6.2 -0.1 3.48", "",
     rod_range_prompts + "Table refused: the step must be greater than 0.\n"},
    // LOWEST above HIGHEST: no row could come whatever the step, so nothing to refuse.
    {"step_0_from_above_highest_headers_only", menu::first, 15, "6.2 5.7 0 3.48", rod_ratio_headers,
     rod_range_prompts},
    // From 2^24 on, adding 1 in single precision leaves the length where it is.
    {"stalled_step_ends_the_table", menu::first, 15, "16777214 1e9 1 3.48",
     rod_ratio_headers +
         "  4821038.500:1             3.480                     16777214.0000\n"
         "  4821039.000:1             3.480                     16777215.0000\n"
         "  4821039.000:1             3.480                     16777216.0000\n",
     rod_range_prompts + "Table ended: the step is too small to move on from 1.67772e+07.\n"},
    {"swept_figure_beyond_single_ends_the_table", menu::first, 15, "1e39 1e39 1 3.48", rod_ratio_headers,
     rod_range_prompts + "Table ended: the swept figure is beyond the range of single precision.\n"},

    // ---- figures a table cannot have
    {"zero_divisor_before_sweep_refuses_table", menu::first, 15, "5.7 6.2 0.1 0", "",
     rod_range_prompts + "No result: the stroke is 0.\n"},
    // The horsepower factor, worked out once after the headers, overflows.
    {"beyond_single_after_headers_ends_table", menu::first, 26, "1e38 200 250 50 8",
     " Intake Flow        HorsePower\nCFM @28 inches\n",
     engine_size_prompt +
         "Enter LOWEST flow number xxx.x CFM\nEnter HIGHEST flow number xxx.x CFM\n"
         "Show HorsePower every xx.x CFM\n" +
         cylinders_prompt + "No result: " + beyond_single},
    {"zero_divisor_at_one_value_leaves_its_row_out", menu::second, 54, "-1 1 1 3000",
     "Required horsepower is -585000.00 for -1.000 ET.\n"
     "Required horsepower is 585000.00 for 1.000 ET.\n",
     "Enter LOWEST ET\nEnter HIGHEST ET\nShow Horsepower every X.XX Seconds\nEnter weight of car plus driver\n"
     "Row for 0 left out: the elapsed time is 0.\n"},
    {"figure_beyond_single_leaves_each_row_out", menu::second, 57, "1000 3000 1000 1e-38 28",
     "Speed in                @\n  MPH                  RPM\n",
     "Enter LOWEST RPM\nEnter HIGHEST RPM\nShow speed every XX RPM\nEnter Gear ratio\nEnter Tire diameter\n"
     "Row for 1000 left out: " +
         beyond_single + "Row for 2000 left out: " + beyond_single + "Row for 3000 left out: " + beyond_single},

    // ---- single results
    {"zero_divisor_gives_no_result", menu::first, 9, "4 0", "",
     bore_prompt + stroke_prompt + "No result: the stroke is 0.\n"},
    {"square_root_of_a_negative_gives_no_result", menu::first, 5, "3.48 -350 8", "",
     stroke_prompt + engine_size_prompt + cylinders_prompt +
         "No result: the bore would be the square root of a negative number.\n"},
    {"figure_beyond_single_gives_no_result", menu::first, 3, "1e30 1e30 8", "",
     bore_prompt + stroke_prompt + cylinders_prompt + "No result: " + beyond_single},
    // The lifts come first; the port key that would choose the notes never does.
    {"input_ends_before_the_port_key", menu::first, 36, "3.5 6000 4 2",
     "Ver 2.41/2.5 Routine \nValve lift needed is 0.500 inches.\n\n"
     "Gas Velocity 233.33 fps, Piston Speed 58.33 fps\n\n"
     "Intake ot Exhaust port/valve  I = Intake   E = Exhaust\n",
     stroke_prompt + rpm_prompt + bore_prompt + port_prompt +
         "No result: the input ended before the port was named I or E.\n"},
    {"re_read_without_a_number_gives_no_result", menu::second, 66, "9 8 x", "",
     "Enter OLD Compression Ratio\nEnter NEW Compression Ratio\n"
     "NEW Compression Ratio MUST be > OLD Compression Ratio \n\a"
     "No result: no number was read for the NEW Compression Ratio.\n"},
    {"re_read_at_the_end_of_input_gives_no_result", menu::second, 66, "9 8", "",
     "Enter OLD Compression Ratio\nEnter NEW Compression Ratio\n"
     "NEW Compression Ratio MUST be > OLD Compression Ratio \n\a"
     "No result: no number was read for the NEW Compression Ratio.\n"},
};

class console_message : public ::testing::TestWithParam<message_case> {};

TEST_P(console_message, stderr) {
  const message_case& c = GetParam();
  std::string input = c.where == menu::second ? "95\n" : "";
  input += std::to_string(c.choice) + "\n" + c.answers + "\n";
  session_output o = without_terminal(input);
  EXPECT_EQ(o.exit_status, 0);
  EXPECT_EQ(o.signal, 0);
  EXPECT_EQ(o.out, c.out);
  EXPECT_EQ(o.err, console_around(c.where, c.console));
}

INSTANTIATE_TEST_SUITE_P(msg, console_message, ::testing::ValuesIn(message_cases),
                         [](const ::testing::TestParamInfo<message_case>& row) { return row.param.name; });

}  // namespace
}  // namespace torvel::testing
