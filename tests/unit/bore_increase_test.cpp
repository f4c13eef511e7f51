// Horsepower from a bigger bore: the stored areas and the printed gain.
#include <gtest/gtest.h>
#include <string>

#include <torvel/corrections/bore_increase.h>
#include "support/printed.h"
#include "support/stored_bits.h"

namespace torvel::corrections {
namespace {

using testing::printed;

stored gain_in_horsepower(float old_bore, float new_bore, float horsepower) {
  return added_horsepower(fractional_gain(piston_area(old_bore), piston_area(new_bore)), horsepower);
}

TEST(piston_area, is_the_circle_with_pi_as_3_1416) {
  EXPECT_EQ(printed("%.4f", piston_area(4.0f)), "12.5664");
  EXPECT_EQ(printed("%.4f", piston_area(4.03f)), "12.7556");
  EXPECT_EQ(printed("%.4f", piston_area(-4.0f)), "12.5664");
  EXPECT_EQ(piston_area(0), 0.0f);
}

struct bore_case {
  float old_bore, new_bore, horsepower;
  const char* expected;
};

TEST(added_horsepower, is_two_fifths_of_the_area_growth) {
  const bore_case cases[] = {
      {4.0f, 4.03f, 400, "2.41"},
      {4.0f, 4.125f, 500, "12.70"},
      {4.03f, 4.0f, 400, "-2.37"},  // a smaller bore loses horsepower
      {4.0f, 4.0f, 400, "0.00"},
      {4.0f, 4.0f * 1.4142135f, 400, "160.00"},  // twice the area: gain 1/2.5
      {4.0f, 0, 400, "-160.00"},
      {4.0f, 4.03f, 0, "0.00"},
      // unrounded areas, or single-precision arithmetic, would print -17.08
      {3.576f, 3.515f, 1262, "-17.07"},
      {3.120f, 3.558f, 707, "84.97"},  // single-precision arithmetic: 84.98
  };
  for (const bore_case& c : cases)
    EXPECT_EQ(printed("%4.2f", gain_in_horsepower(c.old_bore, c.new_bore, c.horsepower)), c.expected)
        << c.old_bore << " -> " << c.new_bore << " at " << c.horsepower;
}

// ---- Reference bits ----------------------------------------------------------
// These bits are the reference: recorded once from the program whose figures
// match every worked example. Later changes to the code must not change any
// of them. The rows come from tools/sharp_inputs: each lies next to a
// rounding boundary, so each slip named in its note moves a stored bit.

TEST(added_horsepower, keeps_its_reference_bits) {
  const testing::sharp_row<2> rows[] = {
      {{0.2f, 1225}, 0x1.eap+7f, "245.00", "no slip can be made: one operation, stored"},
      {{0.18f, 1589}, 0x1.1e052p+8f, "286.02", "no slip can be made: one operation, stored"},
  };
  testing::expect_rows(rows, "%4.2f", [](const float* in) { return added_horsepower(in[0], in[1]); });
}

TEST(piston_area, keeps_its_reference_bits) {
  const testing::sharp_row<1> rows[] = {
      {{3.98f}, 0x1.8e1d16p+3f, "12.44", "store after (bore / 2) x (bore / 2); 3.1416 made float"},
  };
  testing::expect_rows(rows, "%4.2f", [](const float* in) { return piston_area(in[0]); });
}

TEST(fractional_gain, keeps_its_reference_bits) {
  const testing::sharp_row<2> rows[] = {
      {{14, 15.59f}, 0x1.7426ap-5f, "0.05", "store after new_area / old_area; store after (new_area / old_area) - 1"},
  };
  testing::expect_rows(rows, "%4.2f", [](const float* in) { return fractional_gain(in[0], in[1]); });
}

}  // namespace
}  // namespace torvel::corrections
