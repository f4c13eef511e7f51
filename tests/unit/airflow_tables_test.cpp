// Airflow by displacement, horsepower by airflow and airflow at another
// depression: the printed figures of the rows.
#include <gtest/gtest.h>
#include <string>

#include "induction/airflow_tables.h"
#include "support/printed.h"

namespace torvel::induction {
namespace {

using testing::printed;

struct size_case {
  float cubic_inches, horsepower_per_ci, cylinders;
  const char* intake;
  const char* exhaust;
};

TEST(airflow_for_size, gives_intake_and_seven_tenths_of_it_for_exhaust) {
  const size_case cases[] = {
      {300, 1.2f, 8, "165.33", "115.73"}, {325, 1.2f, 8, "179.10", "125.37"},
      {400, 1.2f, 8, "220.43", "154.30"}, {300, 1.2f, 4, "330.65", "231.46"},  // half the cylinders, twice the flow
  };
  for (const size_case& c : cases) {
    airflow flow = airflow_for_size(c.cubic_inches, c.horsepower_per_ci, c.cylinders);
    EXPECT_EQ(printed("%3.2f", flow.intake), c.intake) << c.cubic_inches << " " << c.cylinders;
    EXPECT_EQ(printed("%3.2f", flow.exhaust), c.exhaust) << c.cubic_inches << " " << c.cylinders;
  }
}

struct horsepower_case {
  float engine_size, cylinders, flow;
  const char* expected;
};

TEST(horsepower_per_cfm, stores_each_of_its_three_steps) {
  const horsepower_case cases[] = {
      {350, 8, 200, "435.50"}, {350, 8, 250, "544.38"}, {350, 8, 300, "653.25"},
      // Unrounded, the displacement would cancel and this would print 1200.35.
      {100, 9, 490, "1200.36"},
      {350, 0, 250, "0.00"},  // no cylinders, no horsepower
  };
  for (const horsepower_case& c : cases) {
    cfm_factor f = horsepower_per_cfm(c.engine_size, c.cylinders);
    EXPECT_EQ(printed("%3.2f", horsepower_for_flow(f.k, c.flow)), c.expected)
        << c.engine_size << " " << c.cylinders << " " << c.flow;
  }
}

struct depression_case {
  float old_depression, new_depression, flow;
  const char* expected;
};

TEST(depression_factor, converts_each_flow_with_one_stored_root) {
  const depression_case cases[] = {
      {1.5f, 28, 200, "864.10"}, {1.5f, 28, 250, "1080.12"}, {1.5f, 28, 300, "1296.15"},
      // With the root left unrounded in every row this would print 1656.96.
      {1, 3.8f, 850, "1656.95"},
      {28, 28, 123.45f, "123.45"},  // equal depressions leave the flow as it is
      {-2, -8, 100, "200.00"},      // a positive quotient of two negatives has its root
  };
  for (const depression_case& c : cases)
    EXPECT_EQ(printed("%3.2f", flow_at_depression(c.flow, depression_factor(c.old_depression, c.new_depression))),
              c.expected)
        << c.old_depression << " " << c.new_depression << " " << c.flow;
}

}  // namespace
}  // namespace torvel::induction
