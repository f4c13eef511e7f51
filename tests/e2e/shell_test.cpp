// The shell end to end: destination, menus, dispatch, bad choices, pauses, the end.
#include <gtest/gtest.h>
#include <string>

#include "support/fake_printer.h"
#include "support/session.h"

namespace torvel::testing {
namespace {

// Runs the whole program on scripted answers and keys, then checks its three outputs separately:
// results on standard output, menus, prompts and the bell on standard error, and the destination
// question, pauses and cursor movements on the terminal. Where nothing depends on timing, answers
// and keys are handed over together; otherwise a session waits for a text on the terminal before
// it types, and finish() collects the outputs. The strings here are joined into the exact error
// stream a run must give, so a changed blank or an extra menu fails the comparison. The
// parameterized suites at the end run with no terminal, where no destination key or pause key is
// needed.
const std::string first_menu =
    " 0: Exit this program\n"
    " 3: Calculate cubic inches\n"
    " 5: Calculate Bore needed for given Stroke and cubic inches\n"
    " 6: Calculate Stroke needed for given Bore and cubic inches\n"
    " 9: Calculate Bore Stroke ratio\n"
    "12: Calculate Rod Stroke ratio\n"
    "15: Calculate Rod Stroke ratio over Rod length Range\n"
    "18: Calculate Rod Length needed for given stroke and rod stroke ratio\n"
    "20: Calculate Rod Length needed for given stroke and rod stroke ratio Range\n"
    "22: Calculate Piston Speed\n"
    "24: Estimate Intake and Exhaust Airflow for a given engine size\n"
    "25: Estimate Intake and Exhaust Airflow for a engine size Range\n"
    "26: Estimate HorsePower from Intake Airflow over a Range\n"
    "27: Convert Airflow to a different depression\n"
    "29: Calculate Minimum Fuel pump pressure\n"
    "30: Calculate Carburetor size in CFM\n"
    "33: Calculate Intake runner length\n"
    "36: Estimate Valve lift -- Street/Strip engine\n"
    "39: Calculate Header tube length\n"
    "41: Calculate Optimum pipe diameter\n"
    "43: Calculate Minimum collect length\n"
    "44: Calculate Spark Plug heat range change needed for Nitrous\n"
    "45: Calculate Timing retard needed for Nitrous\n"
    "95: Next Menu\n";

// Apart from 0, no number stands in both menus. The tests rely on this when they use 46 at the
// first menu and 3 at the second as bad choices.
const std::string second_menu =
    " 0: Exit this program\n"
    "46: Estimate MPH in Quarter-Mile using Horsepower\n"
    "48: Estimate Quarter-Mile Horsepower requirements using MPH\n"
    "51: Estimate Quarter-Mile Horsepower requirements over MPH Range\n"
    "54: Estimate Quarter-Mile Horsepower requirements over ET Range\n"
    "57: Calculate Speed(s) for given RPM range\n"
    "60: Calculate RPM(s) for given MPH range--Tire Size--Axle ratio\n"
    "62: Estimate the Horsepower gain from adding blower pressure\n"
    "64: Estimate effective Compression ratio from adding blower pressure\n"
    "66: Estimate the Horsepower gain from increased Compression ratio\n"
    "67: Estimate the Horsepower gain from increased Bore for same CubicInches\n"
    "68: Estimate the Horsepower change from a change in Temperature\n"
    "69: Estimate the Horsepower change from a change in Humidity\n"
    "70: Estimate the Horsepower change from a change in Barometer\n"
    "72: Convert PSI to inches of Mercury\n"
    "73: Convert inches of Mercury to PSI\n"
    "75: Calculate Trans first gear ratio -- Manual\n"
    "78: Calculate Trans first gear ratio -- Automatic\n"
    "81: Calculate Rear gear ratio\n"
    "84: Calculate Tire's nominal diameter -- use to compair different\n"
    "        size (width) and aspect ratios to keep same diameter\n"
    "96: Previous Menu\n";

// The prompts are expected on standard error and end their own line, so the answers typed ahead
// never show between them in the expected text.
const std::string bore_prompt = "Enter Bore Size in inches     ex.  4.325\n";
const std::string stroke_prompt = "Enter Stroke in inches     ex.  3.750\n";
const std::string size_prompt = "Enter Engine size in cubic inches     ex.  425.58\n";
const std::string cylinders_prompt = "Enter Number of Cylinders \n";

// Expected among the terminal's bytes, not on standard error, and without a line end. The two line
// ends that follow the answer are on standard error, which is why the expected error streams of
// terminal runs have "\n\n" before the first menu.
const std::string destination_prompt = "Output results of RANGE to   1 = Screen   2 = Printer  all others go to screen ";
const std::string pause_text = "Please press any key to continue";
const std::string bad_choice_text = "Bad Choice Please try again";
// Resets the text attributes, gives scrolling back the full height and leaves the alternate
// screen, in that order.
const std::string leave_screen = "\033[0m\033[r\033[?1049l";

TEST(destination, wrong_keys_ring_once_each_and_2_picks_the_printer_no_pauses) {
  fake_printer printer;  // a print system that is ready: no warning
  session_options options;
  options.path = printer.path();
  // The keys 3, x and return are wrong and ring three bells, then 2 is taken. The first
  // displacement is 0.7854 * 4 * 4 * 3.48 * 8 = 349.849.
  session_output o = run_session("3\n4 3.48 8\n3\n4.03 3.75 8\n0\n", "3x\r2", options);
  EXPECT_EQ(o.exit_status, 0);
  EXPECT_EQ(o.out, "349.849\n382.668\n") << "single results stay on standard output";
  EXPECT_EQ(o.err, "\a\a\a\n\n" + first_menu + bore_prompt + stroke_prompt + cylinders_prompt + first_menu +
                       bore_prompt + stroke_prompt + cylinders_prompt + first_menu);
  EXPECT_EQ(count_of(o.tty, destination_prompt), 1u) << "the destination is asked once per run";
  EXPECT_EQ(count_of(o.tty, pause_text), 0u) << "no pause with the printer";
}

TEST(destination, keys_typed_ahead_wait_their_turn_and_are_not_echoed) {
  // The destination key and both pause keys arrive at once.
  session_output o = run_session("9\n4 3.48\n9\n3.5 4\n0\n", "1qz");
  // The 1 answers the destination, q ends the pause after the first ratio (4 / 3.48 = 1.149) and z
  // the one after the second (3.5 / 4 = 0.875).
  EXPECT_EQ(o.exit_status, 0);
  EXPECT_EQ(o.out, "Bore Stroke ratio is 1.149:1.\nBore Stroke ratio is 0.875:1.\n");
  EXPECT_EQ(count_of(o.tty, pause_text), 2u);
  EXPECT_EQ(o.tty.find("qz"), std::string::npos) << "a pause key is never echoed";
  EXPECT_EQ(o.err.find('\a'), std::string::npos);
}

TEST(menus, bad_choices_and_menu_switching) {
  // 46 at the first menu, 3 and 95 at the second and 96 at the first are bad
  // choices; 95 and 96 themselves switch without a pause.
  session s("46\n95\n3\n95\n96\n96\n0\n");
  s.type_keys("1");
  // One key for each of the four bad choices. The two switches and the final 0 take none, so a
  // pause added to or dropped from any pass upsets this count.
  for (int pause = 0; pause < 4; ++pause) {
    s.wait_for_terminal(pause_text);
    s.type_keys(" ");
  }
  session_output o = s.finish();
  EXPECT_EQ(o.exit_status, 0);
  EXPECT_EQ(o.out, "");
  // A bad choice adds a bell and the same menu again, while a switch adds only the other menu. So
  // 46 gives "\a" and the first menu, then 95 gives the second menu with no bell before it.
  EXPECT_EQ(o.err, "\n\n" + first_menu + "\a" + first_menu + second_menu + "\a" + second_menu + "\a" + second_menu +
                       first_menu + "\a" + first_menu);
  EXPECT_EQ(count_of(o.tty, bad_choice_text), 4u);
  EXPECT_EQ(count_of(o.tty, pause_text), 4u);
  EXPECT_EQ(count_of(o.tty, destination_prompt), 1u) << "96 does not ask for the destination again";
}

TEST(menus, screen_operations_of_each_pass_and_each_switch) {
  // The terminal's bytes after the destination prompt, built from the screen
  // operations of each pass: a calculation and a switch in both menus, then 0.
  const std::string clear = "\033[2J\033[1;1H";
  const std::string cleared_for_calculation = clear + "\033[2;1H";
  const std::string blank_lines = "\033[2;1H    \033[3;1H\033[4;1H\033[6;1H";  // above every menu
  // The pause is placed on row 1 from column 22, so it does not overwrite what a calculation or a
  // bad choice left from row 2 down.
  const std::string pause = "\033[1;22H" + pause_text;
  session s("9\n4 3.48\n95\n46\n300 3000\n96\n0\n");
  s.type_keys("1");
  // Two keys suffice for five choices: only 9 and 46 pause.
  for (int key = 0; key < 2; ++key) {
    s.wait_for_terminal(pause_text);
    s.type_keys(" ");
  }
  session_output o = s.finish();
  EXPECT_EQ(o.exit_status, 0);
  EXPECT_EQ(o.err, "\n\n" + first_menu + bore_prompt + stroke_prompt + first_menu + second_menu +
                       "Enter Maximum Horsepower of engine\n" +
                       "Enter weight of car plus driver\n" + second_menu + first_menu);
  std::size_t asked = o.tty.find(destination_prompt);
  // Must stop the test here: npos plus the prompt's length would wrap round to a small, valid
  // offset, and the comparison below would start at an unrelated place.
  ASSERT_NE(asked, std::string::npos);
  // Compares everything up to the end of the terminal's bytes, so an additional clear or cursor
  // movement fails too. Menus and prompts do not appear in it because they go to standard error.
  EXPECT_EQ(o.tty.substr(asked + destination_prompt.size()),
            cleared_for_calculation + pause + clear +                  // 9, then the first menu again
                blank_lines + cleared_for_calculation + clear +        // 95: no pause, cleared again
                blank_lines + cleared_for_calculation + pause + clear +  // 46 in the second menu
                blank_lines + cleared_for_calculation + clear +        // 96: back without a pause
                blank_lines + cleared_for_calculation + leave_screen);  // 0
}

TEST(menus, bad_choice_message_on_the_second_row_and_the_pause_on_the_first) {
  session_output o = run_session("46\n0\n", "1 ");
  std::size_t message = o.tty.find("\033[2;1H" + bad_choice_text);
  ASSERT_NE(message, std::string::npos);
  // The search starts at the message, so the pause must be written after it, although it stands
  // one row higher.
  EXPECT_NE(o.tty.find("\033[1;22H" + pause_text, message), std::string::npos);
}

TEST(menus, a_two_digit_read_leaves_the_rest_for_the_first_prompt) {
  // 123 selects 12 and its 3 answers the rod length prompt.
  session_output o = run_session("123 3.48\n0\n", "1 ");
  EXPECT_EQ(o.exit_status, 0);
  // Rod length 3 over stroke 3.48 is 0.862. The leftover digit has to stay in the input, or 3.48
  // would be taken as the rod length and the stroke would have no answer.
  EXPECT_EQ(o.out, "Rod Stroke ratio is 0.862:1.\n");
  EXPECT_TRUE(in_order(o.err, {"Enter Rod Length\n", stroke_prompt}));
}

TEST(menus, an_answer_without_a_number_is_a_bad_choice_and_its_line_is_dropped) {
  // Without dropping the line, "x 3" would go on to run choice 3.
  session_output o = run_session("x 3\n0\n", "1 ");
  EXPECT_EQ(o.exit_status, 0);
  EXPECT_EQ(o.out, "");
  // One bell and one repeated menu, with no bore prompt between them: the 3 was never read as a
  // choice.
  EXPECT_EQ(o.err, "\n\n" + first_menu + "\a" + first_menu);
  EXPECT_EQ(count_of(o.tty, bad_choice_text), 1u);
}

// The name becomes the last part of the test's name, so it has to be unique in its suite and
// consist of letters, digits and underscores. The input is all that the program gets to read.
struct ending {
  const char* name;
  const char* input;
};

class ends_cleanly : public ::testing::TestWithParam<ending> {};

TEST_P(ends_cleanly, with_status_0) {
  session_output o = run_session(GetParam().input, "1");
  EXPECT_EQ(o.exit_status, 0);
  // Guards the unsigned subtraction below, which would wrap round on a shorter output and make
  // substr throw.
  ASSERT_GE(o.tty.size(), leave_screen.size());
  EXPECT_EQ(o.tty.substr(o.tty.size() - leave_screen.size()), leave_screen)
      << "the last thing written to the terminal leaves the program's screen";
}

// Input that runs out must end the program just as choice 0 does, with status 0 and the screen
// left, from either menu.
INSTANTIATE_TEST_SUITE_P(ways_to_end, ends_cleanly,
                         ::testing::Values(ending{"zero_at_the_first_menu", "0\n"},
                                           ending{"zero_at_the_second_menu", "95\n0\n"},
                                           ending{"end_of_input_at_the_first_menu", ""},
                                           ending{"end_of_input_at_the_second_menu", "95\n"}),
                         [](const auto& row) { return std::string(row.param.name); });

// The input holds its own closing 0, and out is the complete standard output, so a case can run
// several calculations and list their lines in order.
struct result_case {
  const char* name;
  const char* input;
  const char* out;
};

class results : public ::testing::TestWithParam<result_case> {};

TEST_P(results, exact_lines_on_standard_output) {
  session_output o = without_terminal(GetParam().input);
  EXPECT_EQ(o.exit_status, 0);
  EXPECT_EQ(o.out, GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(
    displacement, results,
    ::testing::Values(
        result_case{"cubic_inches", "3\n4.0\n3.48\n8\n3\n4.03 3.75 8\n3\n4 3.48 1\n3\n100 100 100\n0\n",
                    "349.849\n382.668\n43.731\n78540000.000\n"},
        result_case{"needed_bore", "5\n3.48 350 8\n5\n3.48 349.849 8\n0\n",
                    "Needed Bore is 4.0009 inches\nNeeded Bore is 4.0000 inches\n"},
        result_case{"needed_stroke", "6\n4.0 350 8\n6\n4.0 349.849 8\n0\n",
                    "Needed Stroke is 3.4815 inches\nNeeded Stroke is 3.4800 inches\n"},
        result_case{"bore_stroke_ratio", "9\n4.0 3.48\n9\n3.5 4.0\n0\n",
                    "Bore Stroke ratio is 1.149:1.\nBore Stroke ratio is 0.875:1.\n"},
        // a read without a number keeps the earlier figure: the bore stays 4
        result_case{"working_values_persist", "3\n4 3.48 8\n3\nx\n3.75\n8\n0\n", "349.849\n376.992\n"},
        // the faulty line is dropped whole, so 9 answers nothing
        result_case{"faulty_line_dropped", "3\nx 9\n3.48\n8\n0\n", "0.000\n"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(results, one_line_answers_three_prompts_and_the_prompts_are_still_written) {
  session_output o = run_session("3\n4.03 3.75 8\n0\n", "1 ");
  EXPECT_EQ(o.out, "382.668\n");
  EXPECT_EQ(o.err, "\n\n" + first_menu + bore_prompt + stroke_prompt + cylinders_prompt + first_menu);
}

// Standard output is buffered and standard error is not: on one terminal a
// console line must first bring out the results written before it. The rod
// table leaves out the rows that single precision cannot hold, and says so
// on the console between the rows it writes.
TEST(results, and_console_lines_show_in_program_order_on_one_terminal) {
  session_options options;
  options.streams_on_terminal = true;
  // Single precision ends near 3.4e38. With a stroke of 1e-38 a rod of 3 gives 3e38 and is
  // written, while 4 gives 4e38 and is left out; the negative rods mirror this.
  session_output o = run_session("15\n-5 5 1 1e-38\n0\n", "1 ", options);
  EXPECT_EQ(o.exit_status, 0);
  const std::string left_out = " left out: a figure is beyond the range of single precision.\r\n";
  // Both streams pass through the terminal here, which turns each line end into "\r\n". That is
  // why the prompt is spelled out again instead of using stroke_prompt.
  EXPECT_TRUE(in_order(o.tty, {"Enter Stroke in inches     ex.  3.750\r\n", "   Ratio ", "Row for -5" + left_out,
                               "Row for -4" + left_out, "-3.0000\r\n", "-1.0000\r\n",
                               "0.0000\r\n", "3.0000\r\n", "Row for 4" + left_out, "Row for 5" + left_out,
                               pause_text}))
      << o.tty;
}

// Unlike in result_case, the input leaves out the closing 0, which the test body appends.
struct refusal_case {
  const char* name;
  const char* input;
  const char* message;
};

class undefined_results : public ::testing::TestWithParam<refusal_case> {};

TEST_P(undefined_results, name_the_cause) {
  session_output o = without_terminal(std::string(GetParam().input) + "0\n");
  EXPECT_EQ(o.exit_status, 0);
  EXPECT_EQ(o.out, "");
  EXPECT_NE(o.err.find(GetParam().message), std::string::npos) << o.err;
  // A refusal must come instead of the figure, so no spelling of infinity or not-a-number may
  // reach the console either.
  for (const char* bad : {"inf", "nan", "INF", "NAN"}) EXPECT_EQ(o.err.find(bad), std::string::npos) << bad;
}

// Each zero divisor is reported by its own name. The other two causes are a negative quotient
// under the root, from -350, and 1e30 squared, which is 1e60 and far beyond single precision.
INSTANTIATE_TEST_SUITE_P(
    displacement, undefined_results,
    ::testing::Values(refusal_case{"bore_with_zero_stroke", "5\n0 350 8\n", "No result: the stroke is 0.\n"},
                      refusal_case{"bore_with_zero_cylinders", "5\n3.48 350 0\n", "No result: the number of cylinders is 0.\n"},
                      refusal_case{"bore_of_a_negative_quotient", "5\n3.48 -350 8\n",
                                   "No result: the bore would be the square root of a negative number.\n"},
                      refusal_case{"stroke_with_zero_bore", "6\n0 350 8\n", "No result: the bore is 0.\n"},
                      refusal_case{"stroke_with_zero_cylinders", "6\n4 350 0\n", "No result: the number of cylinders is 0.\n"},
                      refusal_case{"ratio_with_zero_stroke", "9\n4 0\n", "No result: the stroke is 0.\n"},
                      refusal_case{"displacement_beyond_single", "3\n1e30 1e30 8\n",
                                   "No result: a figure is beyond the range of single precision.\n"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(no_terminal, writes_no_control_sequence_asks_no_destination_and_never_pauses) {
  session_output o = without_terminal("3\n4 3.48 8\n46\n0\n");
  EXPECT_EQ(o.exit_status, 0);
  EXPECT_EQ(o.out, "349.849\n");
  EXPECT_FALSE(has_control_sequence(o.out));
  EXPECT_FALSE(has_control_sequence(o.err));
  EXPECT_EQ(o.err.find(destination_prompt), std::string::npos);
  EXPECT_EQ(o.err.find(pause_text), std::string::npos);
  // The banner and the bad choice message are looked for on standard error here, whereas the exact
  // error streams of the terminal runs contain neither. The bell is still written and does not
  // count as a control sequence.
  EXPECT_TRUE(in_order(o.err, {"T O R V E L     Ver 3.00  10/06/94", "Please sent comments about the program", first_menu,
                               bore_prompt, first_menu, bad_choice_text, "\a", first_menu}));
}

}  // namespace
}  // namespace torvel::testing
