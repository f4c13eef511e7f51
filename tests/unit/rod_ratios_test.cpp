// Rod-stroke ratio and rod length: the printed figures.
#include <gtest/gtest.h>
#include <string>

#include "geometry/rod_ratios.h"
#include "support/printed.h"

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

}  // namespace
}  // namespace torvel::geometry
