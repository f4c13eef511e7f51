// Displacement, needed bore and stroke, bore-stroke ratio: the printed figures.
#include <gtest/gtest.h>
#include <string>

#include "geometry/geometry.h"
#include "support/printed.h"

namespace torvel::geometry {
namespace {

using testing::printed;

struct case_3 {
  float bore, stroke, cylinders;
  const char* expected;
};

TEST(displacement, prints_as_the_model_gives_it) {
  const case_3 cases[] = {
      {4.0f, 3.48f, 8, "349.849"},     {4.03f, 3.75f, 8, "382.668"}, {4.0f, 3.48f, 1, "43.731"},
      {3.5f, 3.0f, 0.5f, "14.432"},    // the count is used as typed, not rounded
      {100, 100, 100, "78540000.000"},  // the field width is a minimum
      {0, 3.48f, 8, "0.000"},          {-4.0f, 3.48f, 8, "349.849"}, {4.0f, -3.48f, 8, "-349.849"},
  };
  for (const case_3& c : cases)
    EXPECT_EQ(printed("%4.3f", displacement(c.bore, c.stroke, c.cylinders)), c.expected)
        << c.bore << " " << c.stroke << " " << c.cylinders;
}

struct case_56 {
  float known, engine_size, cylinders;
  const char* expected;
};

TEST(bore_for, inverts_the_displacement) {
  const case_56 cases[] = {{3.48f, 350, 8, "4.0009"}, {3.48f, 349.849f, 8, "4.0000"}};
  for (const case_56& c : cases)
    EXPECT_EQ(printed("%2.4f", bore_for(c.known, c.engine_size, c.cylinders)), c.expected) << c.engine_size;
}

TEST(stroke_for, inverts_the_displacement) {
  const case_56 cases[] = {{4.0f, 350, 8, "3.4815"}, {4.0f, 349.849f, 8, "3.4800"}};
  for (const case_56& c : cases)
    EXPECT_EQ(printed("%2.4f", stroke_for(c.known, c.engine_size, c.cylinders)), c.expected) << c.engine_size;
}

TEST(bore_to_stroke, prints_three_decimals) {
  EXPECT_EQ(printed("%1.3f", bore_to_stroke(4.0f, 3.48f)), "1.149");
  EXPECT_EQ(printed("%1.3f", bore_to_stroke(3.5f, 4.0f)), "0.875");
}

}  // namespace
}  // namespace torvel::geometry
