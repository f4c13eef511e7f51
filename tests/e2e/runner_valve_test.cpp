// Intake runner length and valve lift through the real binary, with the port
// key from the terminal and, with no terminal, from standard input.
#include <gtest/gtest.h>
#include <string>

#include "support/session.h"

namespace torvel::testing {
namespace {

// Runs menu choices 33 and 36 and compares standard output exactly, while prompts, refusals and
// bells are looked for on standard error. Without a terminal the port key follows the numbers on
// standard input; one test opens a session and types its keys instead. A full lift result is
// lift_head, one of the two lift lines, then notes, in that order.
const std::string stroke_prompt = "Enter Stroke in inches     ex.  3.750\n";
const std::string rpm_prompt = "Enter Maximum RPM     ex.  11500\n";
const std::string bore_prompt = "Enter Bore Size in inches     ex.  4.325\n";
const std::string port_prompt = "Enter port (valve) diameter in inches     ex.  2.25\n";

// Comes from the numbers alone, so it is out before the key is read. For 3.5 6000 4.0 2.0, 3.5 x
// 6000 / 360 = 58.33, and that times (4.0 / 2.0) squared is 233.33.
const std::string lift_head =
    "Ver 2.41/2.5 Routine \n"
    "Valve lift needed is 0.500 inches.\n\n"
    "Gas Velocity 233.33 fps, Piston Speed 58.33 fps\n\n"
    "Intake ot Exhaust port/valve  I = Intake   E = Exhaust\n";
const std::string notes =
    "NOTE: If Valve lift is unreal  RPM is to high or \n"
    "                               Valve/Port diameter is to small for engine size.\n";
const std::string intake_lifts = "Valve lift needed is 0.471 inches Street     0.549 inches Strip.\n";
const std::string exhaust_lifts = "Valve lift needed is 0.310 inches Street     0.361 inches Strip.\n";


TEST(runner_length_session, prints_the_length_after_its_three_prompts) {
  session_output o = without_terminal("33\n350 4500 2.0\n");
  EXPECT_EQ(o.exit_status, 0);
  EXPECT_EQ(o.out, "Intake runner length (includes port) is 13.417 Inches\n");
  EXPECT_TRUE(in_order(o.err, {"Enter Engine size in cubic inches     ex.  425.58\n", "Enter peak torque RPM\n",
                               port_prompt}))
      << o.err;
}

TEST(runner_length_session, zero_divisors_name_their_cause) {
  struct refusal_case {
    const char* answers;
    const char* message;
  };
  // Each case has a single zero, so just one cause can be named.
  const refusal_case cases[] = {
      {"350 4500 0", "No result: the port diameter is 0.\n"},
      {"350 0 2.0", "No result: the peak torque RPM is 0.\n"},
  };
  for (const refusal_case& c : cases) {
    session_output o = without_terminal(std::string("33\n") + c.answers + "\n");
    EXPECT_EQ(o.out, "") << c.answers;
    EXPECT_EQ(count_of(o.err, c.message), 1u) << o.err;
  }
}

TEST(valve_lift_session, the_port_key_from_standard_input_without_a_terminal) {
  struct key_case {
    const char* keys;
    std::string lifts;
    std::size_t bells;
  };
  // Spaces and line ends are skipped silently, while each other wrong key rings once: in the last
  // case 7 and ? ring, then i is taken.
  const key_case cases[] = {
      {"I", intake_lifts, 0}, {"i", intake_lifts, 0}, {"E", exhaust_lifts, 0},
      {"e", exhaust_lifts, 0}, {"X e", exhaust_lifts, 1}, {"\n\n  7 ?i", intake_lifts, 2},
  };
  for (const key_case& c : cases) {
    session_output o = without_terminal(std::string("36\n3.5 6000 4.0 2.0\n") + c.keys + "\n");
    EXPECT_EQ(o.exit_status, 0) << c.keys;
    EXPECT_EQ(o.out, lift_head + c.lifts + notes) << c.keys;
    EXPECT_EQ(count_of(o.err, "\a"), c.bells) << c.keys;
    EXPECT_TRUE(in_order(o.err, {stroke_prompt, rpm_prompt, bore_prompt, port_prompt})) << o.err;
  }
}

// x, y and z ring once each, then the input runs out: the head already printed stays, no lifts or
// notes follow, and the exit status is still 0.
TEST(valve_lift_session, the_end_of_input_before_the_key_abandons_the_calculation) {
  session_output o = without_terminal("36\n3.5 6000 4.0 2.0\nxyz");
  EXPECT_EQ(o.exit_status, 0);
  EXPECT_EQ(o.out, lift_head);
  EXPECT_EQ(count_of(o.err, "\a"), 3u);
  EXPECT_EQ(count_of(o.err, "No result: the input ended before the port was named I or E.\n"), 1u) << o.err;
}

TEST(valve_lift_session, x_then_e_rings_once_and_gives_the_exhaust_lifts) {
  session s("36\n3.5 6000 4.0 2.0\n");
  // Answers the destination prompt, which reads a key before the menu starts.
  s.type_keys("1");
  s.wait_for_error(port_prompt);
  s.type_keys("X");
  // The bell shows that X was read and refused before e is typed.
  s.wait_for_error("\a");
  s.type_keys("e");
  s.wait_for_terminal("Please press any key to continue");
  // Ends the pause, which waits for a key of its own.
  s.type_keys(" ");
  session_output o = s.finish();
  EXPECT_EQ(o.exit_status, 0);
  EXPECT_EQ(o.out, lift_head + exhaust_lifts + notes);
  EXPECT_EQ(count_of(o.err, "\a"), 1u);
  EXPECT_EQ(o.tty.find("Xe"), std::string::npos) << "the keys are not echoed";
}

TEST(valve_lift_session, undefined_lifts_name_their_cause_before_the_key_is_asked) {
  struct refusal_case {
    const char* answers;
    const char* message;
  };
  const refusal_case cases[] = {
      {"3.5 6000 4.0 0", "No result: the port diameter is 0.\n"},
      {"0 6000 4.0 2.0", "No result: the stroke is 0.\n"},
      {"3.5 0 4.0 2.0", "No result: the maximum RPM is 0.\n"},
      {"3.5 6000 0 2.0", "No result: the bore is 0.\n"},
  };
  for (const refusal_case& c : cases) {
    // The "3" after the answers must reach the menu, not a key read.
    session_output o = without_terminal(std::string("36\n") + c.answers + "\n3\n4 3.48 8\n");
    // Only the follow-up calculation prints: pi / 4 x 4 squared x 3.48 x 8 = 349.849. The exact
    // match also shows that a refused lift leaves no head behind.
    EXPECT_EQ(o.out, "349.849\n") << c.answers;
    EXPECT_EQ(count_of(o.err, c.message), 1u) << o.err;
    EXPECT_EQ(count_of(o.err, "\a"), 0u) << c.answers;
  }
}

}  // namespace
}  // namespace torvel::testing
