// Airflow by displacement, horsepower by airflow and airflow at another
// depression: the printed figures of the rows.
#include <gtest/gtest.h>
#include <string>

#include <torvel/induction/airflow_tables.h>
#include "support/printed.h"
#include "support/stored_bits.h"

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

// ---- Reference bits ----------------------------------------------------------
// These bits are the reference: recorded once from the program whose figures
// match every worked example. Later changes to the code must not change any
// of them. The rows come from tools/sharp_inputs: each lies next to a
// rounding boundary, so each slip named in its note moves a stored bit.

TEST(horsepower_for_flow, keeps_its_reference_bits) {
  const testing::sharp_row<2> rows[] = {
      {{3.5f, 1245}, 0x1.1058p+12f, "4357.50", "no slip can be made: one operation, stored"},
      {{3.62f, 1599}, 0x1.69c614p+12f, "5788.38", "no slip can be made: one operation, stored"},
  };
  testing::expect_rows(rows, "%3.2f", [](const float* in) { return horsepower_for_flow(in[0], in[1]); });
}

TEST(flow_at_depression, keeps_its_reference_bits) {
  const testing::sharp_row<2> rows[] = {
      {{1672, 4}, 0x1.a2p+12f, "6688.00", "no slip can be made: one operation, stored"},
      {{1756.5f, 4}, 0x1.b72p+12f, "7026.00", "no slip can be made: one operation, stored"},
  };
  testing::expect_rows(rows, "%3.2f", [](const float* in) { return flow_at_depression(in[0], in[1]); });
}

TEST(depression_factor, keeps_its_reference_bits) {
  const testing::sharp_row<2> rows[] = {
      {{26.3f, 24}, 0x1.e9199ep-1f, "0.96", "store after new_depression / old_depression"},
  };
  testing::expect_rows(rows, "%3.2f", [](const float* in) { return depression_factor(in[0], in[1]); });
}

struct two_result_row {
  float in[3];
  float intake, exhaust;
  const char* guards;
};

TEST(airflow_for_size, keeps_its_reference_bits) {
  const two_result_row rows[] = {
      {{365.46f, 1, 3},
       0x1.bf8e5cp+8f,
       0x1.394a0ep+8f,
       "1.1834319526627217 made float; store after engine_size / 1.1834319526627217; 1.84 made float;"
       " store after horsepower_per_ci / 1.84; store after (engine_size / 1.1834319526627217) x (horsepower_per_ci / "
       "1.84);"
       " store after ((...) x (...)) x 8; no store of the intake before the exhaust; 0.7 made float"},
  };
  for (const two_result_row& r : rows) {
    SCOPED_TRACE(r.guards);
    airflow flow = airflow_for_size(r.in[0], r.in[1], r.in[2]);
    EXPECT_TRUE(testing::same_bits(flow.intake, r.intake));
    EXPECT_TRUE(testing::same_bits(flow.exhaust, r.exhaust));
    EXPECT_EQ(printed("%3.2f", flow.intake), "447.56");
  }
}

TEST(horsepower_per_cfm, keeps_its_reference_bits) {
  struct factor_row {
    float engine_size, cylinders;
    float a, m, k;
    const char* guards;
  };
  const factor_row rows[] = {
      // A store after CI / 1.1834319526627217 cannot change a bit: x 8 commutes with rounding.
      {459.01f, 9, 0x1.83dd0cp+11f, 0x1.db134ap+12f, 0x1.398fe6p+1f,
       "1.1834319526627217 made float; no store of A before M / A; store after cylinders x engine_size;"
       " 1.84 made float; no store of M before M / A"},
  };
  for (const factor_row& r : rows) {
    SCOPED_TRACE(r.guards);
    cfm_factor f = horsepower_per_cfm(r.engine_size, r.cylinders);
    EXPECT_TRUE(testing::same_bits(f.a, r.a));
    EXPECT_TRUE(testing::same_bits(f.m, r.m));
    EXPECT_TRUE(testing::same_bits(f.k, r.k));
  }
}

}  // namespace
}  // namespace torvel::induction
