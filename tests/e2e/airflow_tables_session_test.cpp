// Airflow range tables through the real binary.
#include <gtest/gtest.h>
#include <string>

#include "e2e/one_choice.h"

namespace torvel::testing {
namespace {

// The first row can be followed by hand: 300 cubic inches at 1.2 HP each is 360 HP, or 45 for each
// of 8 cylinders, which needs 165.33 CFM. The exhaust flow is 70 percent of that, 115.73. The row
// at the highest size, 400, is included.
TEST(airflow_by_size, writes_intake_exhaust_and_size) {
  session_output o = run_choice(menu::first, 25, "300 400 25 8 1.2");
  EXPECT_EQ(o.out,
            "Intake Flow        Exhaust Flow   @28 inches  CubicInches\n"
            "   CFM                 CFM\n"
            "  165.33              115.73                    300.0 CI\n"
            "  179.10              125.37                    325.0 CI\n"
            "  192.88              135.02                    350.0 CI\n"
            "  206.66              144.66                    375.0 CI\n"
            "  220.43              154.30                    400.0 CI\n");
  EXPECT_TRUE(in_order(o.err, {"Enter LOWEST CubicInch\n", "Enter HIGHEST CubicInch\n",
                               "Show flow every xx.x CubicInch\n", "Enter Number of Cylinders \n",
                               "Enter HorsePower per CubicInch\n"}))
      << o.err;
}

// Here the range is not the first answer: 350 is the size, 200 300 50 the sweep and 8 the
// cylinders. Each CFM is worth 2.1775 HP, so 250 CFM gives 544.38.
TEST(horsepower_by_airflow, asks_the_engine_size_first) {
  session_output o = run_choice(menu::first, 26, "350 200 300 50 8");
  EXPECT_EQ(o.out,
            " Intake Flow        HorsePower\n"
            "CFM @28 inches\n"
            "   200.00             435.50\n"
            "   250.00             544.38\n"
            "   300.00             653.25\n");
  EXPECT_TRUE(in_order(o.err, {"Enter Engine size in cubic inches     ex.  425.58\n",
                               "Enter LOWEST flow number xxx.x CFM\n", "Enter HIGHEST flow number xxx.x CFM\n",
                               "Show HorsePower every xx.x CFM\n", "Enter Number of Cylinders \n"}))
      << o.err;
}

// The new flow is the old one times the square root of new over old depression: 28 / 1.5 has the
// root 4.3205, and 200 CFM becomes 864.10.
TEST(airflow_at_depression, carries_both_depressions_in_its_header) {
  session_output o = run_choice(menu::first, 27, "200 300 50 1.5 28");
  EXPECT_EQ(o.out,
            " Old Flow        New Flow\n"
            "CFM @ 1.5       CFM @ 28.0\n"
            "  200.00          864.10\n"
            "  250.00          1080.12\n"
            "  300.00          1296.15\n");
  EXPECT_TRUE(in_order(o.err, {"Enter LOWEST flow number xxx.x CFM\n", "Enter HIGHEST flow number xxx.x CFM\n",
                               "Show flow every x.xx CFM\n", "Enter OLD Presure/depression xx.x\n",
                               "Enter NEW Pressure/depression xx.x\n"}))
      << o.err;
}

// The answers are typed in the order of the choice's prompts; the message is matched with its
// newline.
struct refusal_case {
  int choice;
  const char* answers;
  const char* message;
};

TEST(airflow_tables, refuse_undefined_tables_before_the_headers) {
  const refusal_case cases[] = {
      {25, "300 400 25 0 1.2", "No result: the number of cylinders is 0.\n"},
      {26, "0 200 300 50 8", "No result: the engine size is 0.\n"},
      {27, "200 300 50 0 28", "No result: the OLD depression is 0.\n"},
      {27, "200 300 50 1.5 -28", "No result: the flow factor would be the square root of a negative number.\n"},
      {27, "200 300 50 1e39 28", "No result: a figure is beyond the range of single precision.\n"},
      {26, "350 200 300 0 8", "Table refused: the step must be greater than 0.\n"},
  };
  for (const refusal_case& c : cases) {
    session_output o = run_choice(menu::first, c.choice, c.answers);
    // Empty output shows that the refusal came before even the headers were written.
    EXPECT_EQ(o.out, "") << c.choice << " " << c.answers;
    EXPECT_EQ(count_of(o.err, c.message), 1u) << o.err;
  }
}

// This table multiplies by the number of cylinders, so 0 is a valid answer with rows of 0.00,
// while choice 25 divides by it and refuses.
TEST(horsepower_by_airflow, gives_zero_horsepower_for_no_cylinders) {
  session_output o = run_choice(menu::first, 26, "350 200 250 50 0");
  EXPECT_EQ(o.out,
            " Intake Flow        HorsePower\n"
            "CFM @28 inches\n"
            "   200.00             0.00\n"
            "   250.00             0.00\n");
}

// A size of 1e38 still fits single precision, so the table gets as far as its headers before the
// factor fails. The message comes once, not once for each of the two rows, and no row follows.
TEST(horsepower_by_airflow, ends_after_the_headers_when_its_factor_overflows) {
  session_output o = run_choice(menu::first, 26, "1e38 200 250 50 8");
  EXPECT_EQ(o.out, " Intake Flow        HorsePower\nCFM @28 inches\n");
  EXPECT_EQ(count_of(o.err, "No result: a figure is beyond the range of single precision.\n"), 1u) << o.err;
}

}  // namespace
}  // namespace torvel::testing
