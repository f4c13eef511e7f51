// The "%f" and "%2d" readers, fed from fixed texts.
#include <torvel/kit/number_input.h>

#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace torvel {
namespace {

std::string rest_of(char_source& in) {
  std::string rest;
  while (!in.at_end()) {
    rest.push_back(static_cast<char>(in.peek()));
    in.advance(1);
  }
  return rest;
}

struct float_case {
  std::string input;
  std::optional<float> stored;  // nothing: no number, the target keeps its content
  const char* left;             // what the next read sees
};

class scan_float_cases : public ::testing::TestWithParam<float_case> {};

TEST_P(scan_float_cases, takes_the_longest_decimal_number) {
  const float_case& c = GetParam();
  char_source in{std::string(c.input)};
  stored target = -99;
  bool got = scan_float(in, target);
  if (c.stored) {
    ASSERT_TRUE(got);
    EXPECT_EQ(target, *c.stored);
    EXPECT_EQ(std::signbit(target.value()), std::signbit(*c.stored));
  } else {
    EXPECT_FALSE(got);
    EXPECT_EQ(target, -99) << "a read without a number stores nothing";
  }
  if (c.stored) {
    EXPECT_EQ(rest_of(in), c.left);
  }
}

INSTANTIATE_TEST_SUITE_P(
    forms, scan_float_cases,
    ::testing::Values(float_case{"7", 7.0f, ""}, float_case{"-2.5", -2.5f, ""}, float_case{".5", 0.5f, ""},
                      float_case{"5.", 5.0f, ""}, float_case{"3.5e1", 35.0f, ""}, float_case{"+7", 7.0f, ""},
                      float_case{"1E+2x", 100.0f, "x"}, float_case{"\n\n \t 4.25\n", 4.25f, "\n"},
                      float_case{"-0", -0.0f, ""},
                      // an exponent needs digits of its own; what cannot join stays unread
                      float_case{"3.5e", 3.5f, "e"}, float_case{"1e+", 1.0f, "e+"}, float_case{"2.5.5", 2.5f, ".5"},
                      float_case{"1,5", 1.0f, ",5"}, float_case{"0x10", 0.0f, "x10"},
                      // text to double, then double to single: 1 + 2^-24 + a little rounds
                      // to the double 1 + 2^-24 and then, a tie, to 1
                      float_case{"1.00000005960464477550", 1.0f, ""},
                      float_case{"1e39", INFINITY, ""}, float_case{"1e-50", 0.0f, ""},
                      float_case{"-", std::nullopt, ""}, float_case{"+\n", std::nullopt, ""},
                      float_case{".", std::nullopt, ""}, float_case{".e1", std::nullopt, ""},
                      float_case{"inf", std::nullopt, ""}, float_case{"nan", std::nullopt, ""},
                      float_case{"abc", std::nullopt, ""}, float_case{"", std::nullopt, ""},
                      float_case{"   \n\n", std::nullopt, ""}));

// 1 + 2^-24 + 2^-53 exactly: halfway between the doubles 1 + 2^-24 and
// 1 + 2^-24 + 2^-52, the first of which is even.
const std::string halfway = "1.00000005960464488641292746251565404236316680908203125";
const std::string zeros(1000, '0');

// Numbers longer than the digits that decide their rounding: the result is
// the same as from the whole text.
INSTANTIATE_TEST_SUITE_P(
    long_numbers, scan_float_cases,
    ::testing::Values(
        // A tie goes to the even double, and then again to the even float.
        float_case{halfway, 1.0f, ""}, float_case{halfway + zeros, 1.0f, ""},
        // One digit not zero, far past the first 800, puts the number above
        // the tie: the odd double, then the float above it.
        float_case{halfway + zeros + "1", 1.00000012f, ""},
        float_case{halfway + zeros + "1" + zeros + "e0", 1.00000012f, ""},
        float_case{"2." + std::string(2000, '9'), 3.0f, ""},
        float_case{zeros + "42 7", 42.0f, " 7"},
        float_case{"0." + zeros + "15e1001", 1.5f, ""},
        float_case{"-7" + zeros + zeros + "e-2000x", -7.0f, "x"},
        float_case{"1e" + std::string(40, '9'), INFINITY, ""},
        float_case{"1e-" + std::string(40, '9'), 0.0f, ""},
        float_case{zeros + "e" + std::string(40, '9'), 0.0f, ""},
        float_case{"-" + zeros, -0.0f, ""}));

TEST(scan_float, several_numbers_on_one_line_answer_several_reads) {
  char_source in{std::string("4.03 3.75 8\n")};
  stored bore = 0, stroke = 0, cylinders = 0;
  ASSERT_TRUE(scan_float(in, bore));
  ASSERT_TRUE(scan_float(in, stroke));
  ASSERT_TRUE(scan_float(in, cylinders));
  EXPECT_EQ(bore, 4.03f);
  EXPECT_EQ(stroke, 3.75f);
  EXPECT_EQ(cylinders, 8.0f);
  EXPECT_FALSE(scan_float(in, cylinders));
}

TEST(read_number, an_answer_without_a_number_drops_the_rest_of_its_line) {
  char_source in{std::string("x 5 6\n7\n")};
  stored value = 2;
  EXPECT_FALSE(read_number(in, value));
  EXPECT_EQ(value, 2.0f);
  ASSERT_TRUE(read_number(in, value));
  EXPECT_EQ(value, 7.0f) << "the 5 and 6 of the faulty line must not answer later prompts";
}

TEST(read_number, a_lone_sign_drops_its_line_too) {
  char_source in{std::string("- 3\n9\n")};
  stored value = 1;
  EXPECT_FALSE(read_number(in, value));
  ASSERT_TRUE(read_number(in, value));
  EXPECT_EQ(value, 9.0f);
}

TEST(read_number, end_of_input_stores_nothing_however_often) {
  char_source in{std::string("")};
  stored value = 3;
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(read_number(in, value));
  EXPECT_EQ(value, 3.0f);
}

TEST(read_number, a_very_long_line_without_a_number_is_dropped_whole) {
  std::string input(1 << 20, 'z');
  input += "\n12\n";
  char_source in{input};
  stored value = 0;
  EXPECT_FALSE(read_number(in, value));
  ASSERT_TRUE(read_number(in, value));
  EXPECT_EQ(value, 12.0f);
}

struct choice_case {
  const char* input;
  choice_read outcome;
  short stored;  // when a number was read
  const char* left;
};

class scan_choice_cases : public ::testing::TestWithParam<choice_case> {};

TEST_P(scan_choice_cases, takes_at_most_two_characters) {
  const choice_case& c = GetParam();
  char_source in{std::string(c.input)};
  short choice = 42;
  EXPECT_EQ(scan_choice(in, choice), c.outcome);
  if (c.outcome == choice_read::number) {
    EXPECT_EQ(choice, c.stored);
    EXPECT_EQ(rest_of(in), c.left);
  } else {
    EXPECT_EQ(choice, 42) << "no number leaves the choice as it was";
  }
}

INSTANTIATE_TEST_SUITE_P(
    forms, scan_choice_cases,
    ::testing::Values(choice_case{"123\n", choice_read::number, 12, "3\n"},
                      choice_case{"-5\n", choice_read::number, -5, "\n"},
                      choice_case{"-56", choice_read::number, -5, "6"},  // the sign is one of the two
                      choice_case{"+5", choice_read::number, 5, ""}, choice_case{"  \n 7\n", choice_read::number, 7, "\n"},
                      choice_case{"9999", choice_read::number, 99, "99"}, choice_case{"00", choice_read::number, 0, ""},
                      choice_case{"-0", choice_read::number, 0, ""}, choice_case{"3.5", choice_read::number, 3, ".5"},
                      choice_case{"-\n", choice_read::no_number, 0, ""}, choice_case{"+x", choice_read::no_number, 0, ""},
                      choice_case{"abc", choice_read::no_number, 0, ""}, choice_case{"", choice_read::end_of_input, 0, ""},
                      choice_case{" \n\t\n", choice_read::end_of_input, 0, ""}));

}  // namespace
}  // namespace torvel
