// Airflow estimate for one engine through the real binary.
#include <gtest/gtest.h>
#include <string>

#include "support/fake_printer.h"
#include "support/session.h"

namespace torvel::testing {
namespace {

const std::string size_prompt = "Enter Engine size in cubic inches     ex.  425.58\n";
const std::string cylinders_prompt = "Enter Number of cylinders \n";
const std::string horsepower_prompt = "Enter Maximum Horsepower of engine\n";
const std::string rpm_prompt = "Enter Maximum RPM     ex.  11500\n";
// The exhaust flow is 70 percent of the intake flow at both depressions: 125.00 gives 87.50, and
// 295.75 gives 207.02.
const std::string fixed_flow_350 =
    "Ver 2.41/2.5 Routine fixed flow for cubic inch\n"
    "Intake flow 125.00 CFM, Exhaust flow 87.50 CFM @5 inches\n"
    "Intake flow 295.75 CFM, Exhaust flow 207.02 CFM @28 inches\n\n";
const std::string efficiency_caption = "Based on Cubic Inches, RPM and Volumetric Efficiency\n";
const std::string efficiency_headers =
    "Intake Flow        Exhaust Flow   @28 inches  Volumetric\n"
    "   CFM                 CFM                    Efficiency\n";
// Eleven rows, from 0.80 to 1.10 in steps of 0.03. Intake flow grows in proportion to the
// efficiency: 185.64 / 0.80 is 232.05, and 1.10 times that is the 255.25 of the last row.
const std::string efficiency_rows =
    "  185.64              129.95                     0.80\n"
    "  192.60              134.82                     0.83\n"
    "  199.56              139.69                     0.86\n"
    "  206.52              144.56                     0.89\n"
    "  213.48              149.44                     0.92\n"
    "  220.44              154.31                     0.95\n"
    "  227.40              159.18                     0.98\n"
    "  234.37              164.06                     1.01\n"
    "  241.33              168.93                     1.04\n"
    "  248.29              173.80                     1.07\n"
    "  255.25              178.68                     1.10\n";


TEST(airflow_estimate_session, fixed_horsepower_and_efficiency_estimates_in_order) {
  // 24 picks the estimate in the menu; the second line answers size, cylinders, horsepower and RPM
  // in that order. The input then simply ends, and the session must still exit with 0.
  session_output o = without_terminal("24\n350 8 400 6000\n");
  EXPECT_EQ(o.exit_status, 0);
  EXPECT_EQ(o.out, fixed_flow_350 +
                       "Based on CubicInch and horsepower\n"
                       "Intake flow 183.70 CFM, exhaust flow 128.59 CFM @28 inches for 400.0 HP\n\n" +
                       efficiency_caption + efficiency_headers + efficiency_rows);
  // Prompts go to the error stream, which is why the exact comparison of the output above holds
  // none of them.
  EXPECT_TRUE(in_order(o.err, {size_prompt, cylinders_prompt, horsepower_prompt, rpm_prompt})) << o.err;
}

TEST(airflow_estimate_session, always_eleven_rows_whatever_the_figures) {
  session_output o = without_terminal("24\n1000 2 900 12000\n");
  std::size_t at = o.out.find(efficiency_headers);
  ASSERT_NE(at, std::string::npos) << o.out;
  // Cut just after the headers, so that each newline counted below is the end of a row.
  std::string rows = o.out.substr(at + efficiency_headers.size());
  EXPECT_EQ(count_of(rows, "\n"), 11u) << rows;
  EXPECT_TRUE(in_order(rows, {" 0.80\n", " 0.83\n", " 0.86\n", " 0.89\n", " 0.92\n", " 0.95\n", " 0.98\n", " 1.01\n",
                              " 1.04\n", " 1.07\n", " 1.10\n"}))
      << rows;
}

TEST(airflow_estimate_session, undefined_estimates_are_refused_one_by_one) {
  // No cylinders: both estimates that divide by the count are refused, and
  // every prompt is still asked so that no answer is left for the menu.
  session_output o = without_terminal("24\n350 0 400 6000\n3\n4 3.48 8\n");
  // The 349.849 comes from choice 3, run with 4, 3.48 and 8. It shows that the menu read the 3 as
  // a choice and that the refused estimates left no answers behind.
  EXPECT_EQ(o.out, fixed_flow_350 + "349.849\n");
  EXPECT_EQ(count_of(o.err, "No result: the number of cylinders is 0.\n"), 2u) << o.err;
  // The first refusal comes between the horsepower and RPM prompts, as soon as its figures are
  // known; the second has to wait for the RPM.
  EXPECT_TRUE(in_order(o.err, {cylinders_prompt, horsepower_prompt, "No result: the number of cylinders is 0.\n",
                               rpm_prompt, "No result: the number of cylinders is 0.\n"}))
      << o.err;

  // No displacement: only the horsepower estimate divides by it.
  o = without_terminal("24\n0 8 400 6000\n");
  // The efficiency table multiplies by the size, so it is still written, with flows of 0.00.
  EXPECT_EQ(count_of(o.err, "No result: the engine size is 0.\n"), 1u) << o.err;
  EXPECT_EQ(o.out.find("Based on CubicInch and horsepower"), std::string::npos) << o.out;
  EXPECT_TRUE(in_order(o.out, {"Intake flow 0.00 CFM, Exhaust flow 0.00 CFM @5 inches\n", efficiency_caption,
                               efficiency_headers, "  0.00              0.00                     0.80\n"}))
      << o.out;

  // A horsepower estimate beyond single precision takes its caption with it.
  o = without_terminal("24\n1 1 3e38 6000\n");
  // 3e38 is below the single precision limit of about 3.4e38, so the answer itself is accepted and
  // only the estimate made from it overflows. The efficiency table does not use the horsepower and
  // still follows.
  EXPECT_EQ(count_of(o.err, "No result: a figure is beyond the range of single precision.\n"), 1u) << o.err;
  EXPECT_EQ(o.out.find("Based on CubicInch and horsepower"), std::string::npos) << o.out;
  EXPECT_EQ(count_of(o.out, " CFM @28 inches for "), 0u) << o.out;
  EXPECT_TRUE(in_order(o.out, {efficiency_caption, efficiency_headers})) << o.out;
}

// The output is compared whole, so the headers and rows must be on the printout alone, while the
// fixed flows, the horsepower estimate and the caption are on the screen alone.
TEST(airflow_estimate_session, with_the_printer_the_caption_stays_on_the_screen) {
  fake_printer printer;
  session_options o;
  o.path = printer.path();
  // The 0 after the answers leaves the menu.
  session_output out = run_session("24\n350 8 400 6000\n0\n", "2", o);
  EXPECT_EQ(out.exit_status, 0);
  EXPECT_EQ(out.out, fixed_flow_350 +
                         "Based on CubicInch and horsepower\n"
                         "Intake flow 183.70 CFM, exhaust flow 128.59 CFM @28 inches for 400.0 HP\n\n" +
                         efficiency_caption);
  EXPECT_EQ(printer.printout(), efficiency_headers + efficiency_rows);
}

}  // namespace
}  // namespace torvel::testing
