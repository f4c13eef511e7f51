// Airflow estimate for one engine: the printed figures and the stores behind them.
#include <gtest/gtest.h>
#include <string>

#include "induction/airflow_estimate.h"
#include "support/printed.h"

namespace torvel::induction {
namespace {

using testing::printed;

TEST(fixed_flow, prints_as_the_model_gives_it) {
  struct fixed_case {
    float engine_size;
    const char *intake_5, *exhaust_5, *intake_28, *exhaust_28;
  };
  const fixed_case cases[] = {
      {350, "125.00", "87.50", "295.75", "207.02"},
      // the 28-inch factor kept in extended precision: stored, it would print 87.03
      {103, "36.79", "25.75", "87.04", "60.92"},
      {0, "0.00", "0.00", "0.00", "0.00"},
  };
  const stored k = cubic_inches_per_cfm();
  for (const fixed_case& c : cases) {
    stored i5 = fixed_flow_5_inches(c.engine_size, k);
    stored i28 = fixed_flow_28_inches(c.engine_size, k);
    EXPECT_EQ(printed("%3.2f", i5), c.intake_5) << c.engine_size;
    EXPECT_EQ(printed("%3.2f", exhaust_flow(i5)), c.exhaust_5) << c.engine_size;
    EXPECT_EQ(printed("%3.2f", i28), c.intake_28) << c.engine_size;
    EXPECT_EQ(printed("%3.2f", exhaust_flow(i28)), c.exhaust_28) << c.engine_size;
  }
}

TEST(fixed_flow, the_exhaust_comes_from_the_stored_intake) {
  // 295.75 exactly, times the double just below 0.7: 207.02499..., not 207.025
  stored i28 = fixed_flow_28_inches(350.0f, cubic_inches_per_cfm());
  EXPECT_EQ(i28, 295.75f);
  EXPECT_EQ(exhaust_flow(i28), 207.02499389648438f);
}

TEST(fixed_flow, holds_2_8_in_single_precision) { EXPECT_EQ(cubic_inches_per_cfm(), 2.799999952316284f); }

TEST(horsepower_flow, prints_as_the_model_gives_it_and_the_engine_size_cancels) {
  struct hp_case {
    float engine_size, horsepower, cylinders;
    const char *intake, *exhaust;
  };
  const hp_case cases[] = {
      {350, 400, 8, "183.70", "128.59"},
      {300, 400, 8, "183.70", "128.59"},
      {500, 400, 8, "183.70", "128.59"},
      {350, 400, 4, "367.39", "257.17"},
  };
  for (const hp_case& c : cases) {
    stored intake = horsepower_flow(c.engine_size, c.horsepower, c.cylinders);
    EXPECT_EQ(printed("%3.2f", intake), c.intake) << c.engine_size << " " << c.cylinders;
    EXPECT_EQ(printed("%3.2f", exhaust_flow(intake)), c.exhaust) << c.engine_size << " " << c.cylinders;
  }
}

TEST(efficiency_row, first_and_last_rows_of_the_worked_example) {
  struct row_case {
    float efficiency;  // as the sweep stores it
    const char *intake, *exhaust;
  };
  const row_case cases[] = {
      {0.800000011920929f, "185.64", "129.95"},
      {1.0999997854232788f, "255.25", "178.68"},
  };
  for (const row_case& c : cases) {
    stored intake = cylinder_flow_28_inches(total_flow(350.0f, 6000.0f, c.efficiency), 8.0f);
    EXPECT_EQ(printed("%3.2f", intake), c.intake) << c.efficiency;
    EXPECT_EQ(printed("%3.2f", exhaust_flow(intake)), c.exhaust) << c.efficiency;
  }
}

}  // namespace
}  // namespace torvel::induction
