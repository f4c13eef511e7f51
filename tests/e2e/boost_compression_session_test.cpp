// Boost and compression through the real binary: prompts, results, the
// refusal of a NEW ratio that is not higher, and the 17:1 note.
#include <gtest/gtest.h>
#include <string>

#include "e2e/one_choice.h"

namespace torvel::testing {
namespace {

// Runs choices 62, 64 and 66 of the second menu and compares standard output exactly, while
// prompts, messages and bells are looked for in standard error. Most tests go through run_choice,
// which supplies the menu steps; the one with typed keys spells out its whole input for
// run_session. The two messages here are counted, not just found, so one given twice fails as
// surely as one left out.
constexpr const char* must_be_higher = "NEW Compression Ratio MUST be > OLD Compression Ratio \n";
constexpr const char* over_17 = "NOTE: Compression Ratio over 17:1 maybe a problem \n";

TEST(blower_pressure, horsepower_and_compression_ratio) {
  // The figure fits 400 * (1 + 7 / 14.7) = 590.48.
  session_output o = run_choice(menu::second, 62, "400 7");
  EXPECT_EQ(o.out, "Estimated HP is 590.48.\n");
  EXPECT_TRUE(in_order(o.err, {"Enter Maximum Horsepower of engine\n", "Enter blower pressure\n"})) << o.err;

  // A boost of 14.7 PSI doubles the ratio: 8.5 * (1 + 14.7 / 14.7) = 17.00.
  o = run_choice(menu::second, 64, "8.5 14.7");
  EXPECT_EQ(o.out, "Estimated effective Compression ratio is 17.00.\n");
  EXPECT_TRUE(in_order(o.err, {"Enter original Compression ratio\n", "Enter blower pressure\n"})) << o.err;
  EXPECT_EQ(o.err.find("Horsepower of engine"), std::string::npos);
}

struct compression_case {
  const char* answers;
  const char* out;
  bool note;
};

TEST(compression_increase, notes_only_a_ratio_above_17) {
  // A NEW ratio of exactly 17 gets no note and 18 does, so the limit itself is still allowed.
  const compression_case cases[] = {
      {"9 10 400", "NEW Horsepower is 413.99.\n", false},
      {"16 18 400", "NEW Horsepower is 402.77.\n", true},
      {"16 17 400", "NEW Horsepower is 401.46.\n", false},
  };
  for (const compression_case& c : cases) {
    session_output o = run_choice(menu::second, 66, c.answers);
    EXPECT_EQ(o.out, c.out) << c.answers;
    EXPECT_TRUE(in_order(o.err, {"Enter OLD Compression Ratio\n", "Enter NEW Compression Ratio\n",
                                 "Enter Maximum Horsepower of engine\n"}))
        << o.err;
    EXPECT_EQ(count_of(o.err, over_17), c.note ? 1u : 0u) << c.answers;
    EXPECT_EQ(count_of(o.err, must_be_higher), 0u);
  }
}

// On a terminal, as a user would type it: the message once, a bell before
// each of the two re-reads, then the horsepower prompt.
TEST(compression_increase, refuses_a_new_ratio_that_is_not_higher) {
  // After OLD 10, the NEW answers 10 and 9 are refused and 11 is taken; 400 is the horsepower and
  // the last 0 ends the run at the menu.
  session_output o = run_session("95\n66\n10\n10\n9\n11\n400\n0\n", "1 ");
  EXPECT_EQ(o.exit_status, 0);
  EXPECT_EQ(o.out, "NEW Horsepower is 409.27.\n");
  EXPECT_EQ(count_of(o.err, must_be_higher), 1u);
  EXPECT_EQ(count_of(o.err, "\a"), 2u);
  EXPECT_TRUE(in_order(o.err, {"Enter NEW Compression Ratio\n", must_be_higher, "\a", "\a",
                               "Enter Maximum Horsepower of engine\n"}))
      << o.err;
  EXPECT_EQ(count_of(o.err, "Enter NEW Compression Ratio\n"), 1u);  // the re-reads show no prompt
}

TEST(compression_increase, refuses_a_lower_ratio_as_an_equal_one) {
  session_output o = run_choice(menu::second, 66, "10 8 12 400");
  EXPECT_EQ(o.out, "NEW Horsepower is 417.00.\n");
  EXPECT_EQ(count_of(o.err, must_be_higher), 1u);
  EXPECT_EQ(count_of(o.err, "\a"), 1u);
}

TEST(compression_increase, abandons_a_re_read_without_a_number) {
  // In the second case the 0 that run_choice adds is read as a ratio first and refused, being
  // below 10; only the read after it meets the end of input.
  const char* const endings[] = {"10 10 9 x", "10 10"};  // text, then the end of input
  for (const char* answers : endings) {
    session_output o = run_choice(menu::second, 66, answers);
    EXPECT_EQ(o.exit_status, 0) << answers;
    EXPECT_EQ(o.out, "") << answers;
    EXPECT_TRUE(in_order(o.err, {must_be_higher, "No result: no number was read for the NEW Compression Ratio.\n"}))
        << o.err;
    EXPECT_EQ(o.err.find("Enter Maximum Horsepower of engine\n"), std::string::npos) << answers;
  }
}

TEST(compression_increase, refuses_a_zero_old_ratio_after_the_horsepower) {
  // NEW 10 is higher than 0, so the order check passes and the horsepower is still asked for
  // before the zero is refused.
  session_output o = run_choice(menu::second, 66, "0 10 400");
  EXPECT_EQ(o.out, "");
  EXPECT_TRUE(in_order(o.err, {"Enter Maximum Horsepower of engine\n", "No result: the OLD Compression Ratio is 0.\n"}))
      << o.err;
  EXPECT_EQ(o.err.find("nan"), std::string::npos);
}

}  // namespace
}  // namespace torvel::testing
