// Fuel pump pressure and carburetor size: the printed figures.
#include <gtest/gtest.h>
#include <string>

#include <torvel/induction/fuel_carburetor.h>
#include "support/printed.h"
#include "support/stored_bits.h"

namespace torvel::induction {
namespace {

std::string printed(stored value) { return testing::printed("%4.2f", value); }

TEST(fuel_pump_pressure, is_8_psi_per_g_over_4_5) {
  const struct {
    float g;
    const char* expected;
  } cases[] = {{1.5f, "16.50"}, {0, "4.50"}, {-0.5f, "0.50"}, {2.25f, "22.50"}};
  for (const auto& c : cases) EXPECT_EQ(printed(fuel_pump_pressure(c.g)), c.expected) << c.g;
}

TEST(carburetor_cfm, is_the_total_flow_times_the_efficiency) {
  const struct {
    float engine_size, rpm, efficiency;
    const char* expected;
  } cases[] = {
      {350, 6000, 0.85f, "516.49"},
      {350, 6000, 1, "607.64"},
      {350, 6000, 85, "51649.30"},  // a percentage typed for a fraction is taken as typed
      {350, 6000, 0, "0.00"},
      {0, 6000, 0.85f, "0.00"},
      // single-precision arithmetic would print 196.79 and 757.63
      {283, 4299, 0.559f, "196.78"},
      {600, 4560, 0.957f, "757.62"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(printed(carburetor_cfm(c.engine_size, c.rpm, c.efficiency)), c.expected)
        << c.engine_size << " " << c.rpm << " " << c.efficiency;
}

// ---- Reference bits ----------------------------------------------------------
// These bits are the reference: recorded once from the program whose figures
// match every worked example. Later changes to the code must not change any
// of them. The rows come from tools/sharp_inputs: each lies next to a
// rounding boundary, so each slip named in its note moves a stored bit.

TEST(fuel_pump_pressure, keeps_its_reference_bits) {
  const testing::sharp_row<1> rows[] = {
      {{4}, 0x1.24p+5f, "36.50", "no slip can change a bit: 8.0 and 4.5 are exact in float, and x 8 is exact"},
      {{3}, 0x1.c8p+4f, "28.50", "no slip can change a bit: 8.0 and 4.5 are exact in float, and x 8 is exact"},
  };
  testing::expect_rows(rows, "%4.2f", [](const float* in) { return fuel_pump_pressure(in[0]); });
}

TEST(carburetor_cfm, keeps_its_reference_bits) {
  const testing::sharp_row<3> rows[] = {
      {{486.8f, 5994, 0.6f},
       0x1.fa9386p+8f,
       "506.58",
       "store after engine_size x rpm; store after (engine_size x rpm) / 3456"},
  };
  testing::expect_rows(rows, "%4.2f", [](const float* in) { return carburetor_cfm(in[0], in[1], in[2]); });
}

}  // namespace
}  // namespace torvel::induction
