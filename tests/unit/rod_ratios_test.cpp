// Rod-stroke ratio and rod length: the printed figures.
#include <gtest/gtest.h>
#include <string>

#include <torvel/geometry/rod_ratios.h>
#include "support/printed.h"
#include "support/stored_bits.h"

namespace torvel::geometry {
namespace {

using testing::printed;

struct case_of {
  float input, stroke;
  const char* expected;
};

TEST(rod_to_stroke, prints_three_decimals) {
  const case_of cases[] = {
      {5.7f, 3.48f, "1.638"}, {5.8f, 3.48f, "1.667"}, {5.9f, 3.48f, "1.695"}, {6.0f, 3.48f, "1.724"},
      {6.1f, 3.48f, "1.753"}, {6.2f, 3.48f, "1.782"}, {-5.7f, 3.48f, "-1.638"},
  };
  for (const case_of& c : cases)
    EXPECT_EQ(printed("%1.3f", rod_to_stroke(c.input, c.stroke)), c.expected) << c.input;
}

TEST(rod_length_for, prints_four_decimals) {
  const case_of cases[] = {
      {1.75f, 3.48f, "6.0900"}, {1.5f, 3.48f, "5.2200"}, {1.8f, 3.48f, "6.2640"},
      {2.0f, 3.48f, "6.9600"},  {1.75f, 0, "0.0000"},
  };
  for (const case_of& c : cases)
    EXPECT_EQ(printed("%2.4f", rod_length_for(c.input, c.stroke)), c.expected) << c.input << " " << c.stroke;
}

// ---- Reference bits ----------------------------------------------------------
// These bits are the reference: recorded once from the program whose figures
// match every worked example. Later changes to the code must not change any
// of them. The rows come from tools/sharp_inputs: each lies next to a
// rounding boundary, so each slip named in its note moves a stored bit.

TEST(rod_to_stroke, keeps_its_reference_bits) {
  const testing::sharp_row<2> rows[] = {
      {{7, 3}, 0x1.2aaaaap+1f, "2.333", "no slip can be made: one operation, stored"},
      {{7.12f, 4}, 0x1.c7ae14p+0f, "1.780", "no slip can be made: one operation, stored"},
  };
  testing::expect_rows(rows, "%1.3f", [](const float* in) { return rod_to_stroke(in[0], in[1]); });
}

TEST(rod_length_for, keeps_its_reference_bits) {
  const testing::sharp_row<2> rows[] = {
      {{2.1f, 3}, 0x1.933332p+2f, "6.3000", "no slip can be made: one operation, stored"},
      {{2.1f, 4}, 0x1.0cccccp+3f, "8.4000", "no slip can be made: one operation, stored"},
  };
  testing::expect_rows(rows, "%2.4f", [](const float* in) { return rod_length_for(in[0], in[1]); });
}

}  // namespace
}  // namespace torvel::geometry
