// Airflow estimate for one engine: the printed figures and the stores behind them.
#include <gtest/gtest.h>
#include <string>

#include <torvel/induction/airflow_estimate.h>
#include <torvel/induction/fuel_carburetor.h>
#include "support/printed.h"
#include "support/stored_bits.h"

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

TEST(efficiency_row, flows_at_0_80_and_at_1_10_for_350_ci_at_6000_rpm) {
  struct row_case {
    float efficiency;  // as the sweep stores it
    const char *intake, *exhaust;
  };
  const row_case cases[] = {
      {0.800000011920929f, "185.64", "129.95"},
      {1.0999997854232788f, "255.25", "178.68"},
  };
  for (const row_case& c : cases) {
    stored intake = cylinder_flow_28_inches(carburetor_cfm(350.0f, 6000.0f, c.efficiency), 8.0f);
    EXPECT_EQ(printed("%3.2f", intake), c.intake) << c.efficiency;
    EXPECT_EQ(printed("%3.2f", exhaust_flow(intake)), c.exhaust) << c.efficiency;
  }
}

// ---- Reference bits ----------------------------------------------------------
// These bits are the reference: recorded once from the program whose figures
// match every worked example. Later changes to the code must not change any
// of them. The rows come from tools/sharp_inputs: each lies next to a
// rounding boundary, so each slip named in its note moves a stored bit.

TEST(fixed_flow_5_inches, keeps_its_reference_bits) {
  const testing::sharp_row<2> rows[] = {
      {{588, 3}, 0x1.88p+7f, "196.00", "no slip can be made: one operation, stored"},
      {{616.7f, 4}, 0x1.34599ap+7f, "154.18", "no slip can be made: one operation, stored"},
  };
  testing::expect_rows(rows, "%3.2f", [](const float* in) { return fixed_flow_5_inches(in[0], in[1]); });
}

TEST(fixed_flow_28_inches, keeps_its_reference_bits) {
  const testing::sharp_row<2> rows[] = {
      {{320.62f, 1.951f}, 0x1.84d1cep+8f, "388.82", "2.366 made float; store after k / 2.366"},
  };
  testing::expect_rows(rows, "%3.2f", [](const float* in) { return fixed_flow_28_inches(in[0], in[1]); });
}

TEST(exhaust_flow, keeps_its_reference_bits) {
  const testing::sharp_row<1> rows[] = {
      {{1662.7f}, 0x1.22f8f6p+10f, "1163.89", "0.7 made float"},
  };
  testing::expect_rows(rows, "%3.2f", [](const float* in) { return exhaust_flow(in[0]); });
}

TEST(horsepower_flow, keeps_its_reference_bits) {
  const testing::sharp_row<3> rows[] = {
      {{129, 1642.89f, 3},
       0x1.f6fc7cp+10f,
       "2011.95",
       "1.1834319526627217 made float;"
       " store after engine_size / 1.1834319526627217;"
       " store after horsepower / engine_size; 1.84 made float;"
       " store after (horsepower / engine_size) / 1.84;"
       " store after (engine_size / 1.1834319526627217) x ((...) / 1.84);"
       " store after ((...) x (...)) x 8"},
  };
  testing::expect_rows(rows, "%3.2f", [](const float* in) { return horsepower_flow(in[0], in[1], in[2]); });
}

TEST(cylinder_flow_28_inches, keeps_its_reference_bits) {
  const testing::sharp_row<2> rows[] = {
      {{304, 14},
       0x1.095a5cp+6f,
       "66.34",
       "store after total / cylinders; 9.333333333333334 made float;"
       " store after root(9.333333333333334)"},
  };
  testing::expect_rows(rows, "%3.2f", [](const float* in) { return cylinder_flow_28_inches(in[0], in[1]); });
}

TEST(cubic_inches_per_cfm, keeps_its_reference_bits) {
  // No slip can change this bit: 2.8 rounded to float directly or through double is the same float.
  EXPECT_TRUE(testing::same_bits(cubic_inches_per_cfm(), 0x1.666666p+1f));
}

}  // namespace
}  // namespace torvel::induction
