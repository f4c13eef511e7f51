// Fuel pump pressure and carburetor size: the printed figures.
#include <gtest/gtest.h>
#include <string>

#include "induction/fuel_carburetor.h"
#include "support/printed.h"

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

}  // namespace
}  // namespace torvel::induction
