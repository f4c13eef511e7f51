// Tire diameter from width, aspect ratio and wheel diameter.
#include <gtest/gtest.h>
#include <string>

#include <torvel/drivetrain/tire_diameter.h>
#include "support/printed.h"
#include "support/stored_bits.h"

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

// ---- Reference bits ----------------------------------------------------------
// These bits are the reference: recorded once from the program whose figures
// match every worked example. Later changes to the code must not change any
// of them. The rows come from tools/sharp_inputs: each lies next to a
// rounding boundary, so each slip named in its note moves a stored bit.

TEST(tire_diameter, keeps_its_reference_bits) {
  const testing::sharp_row<3> rows[] = {
      {{248.5f, 51.7f, 23.34f}, 0x1.a8e47cp+9f, "849.79", "the worked case: 0.02 made float prints 849.78"},
      {{234, 36.7f, 17},
       0x1.2dc72cp+9f,
       "603.56",
       "store after width x aspect_ratio; 0.02 made float;"
       " store after (width x aspect_ratio) x 0.02; 25.4 made float;"
       " store after wheel_diameter x 25.4"},
  };
  testing::expect_rows(rows, "%4.2f", [](const float* in) { return tire_diameter(in[0], in[1], in[2]); });
}

}  // namespace
}  // namespace torvel::drivetrain
