// Tire diameter from width, aspect ratio and wheel diameter.
#include <gtest/gtest.h>
#include <string>

#include "drivetrain/tire_diameter.h"
#include "support/printed.h"

namespace torvel::drivetrain {
namespace {

std::string printed(stored value) { return testing::printed("%4.2f", value); }

TEST(tire_diameter, is_two_sidewalls_and_the_wheel_in_millimetres) {
  const struct {
    float width, aspect_ratio, wheel;
    const char* expected;
  } cases[] = {
      {195, 75, 16, "698.90"}, {205, 60, 15, "627.00"}, {275, 40, 17, "651.80"},
      {0, 75, 16, "406.40"},   // the wheel alone
      {195, 75, 0, "292.50"},  // the two sidewalls alone
      {195, 0, 16, "406.40"},  {-195, 75, 16, "113.90"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(printed(tire_diameter(c.width, c.aspect_ratio, c.wheel)), c.expected)
        << c.width << "/" << c.aspect_ratio << "R" << c.wheel;
}

}  // namespace
}  // namespace torvel::drivetrain
