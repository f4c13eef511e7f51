// Displacement, needed bore and stroke, bore-stroke ratio: the printed figures.
#include <gtest/gtest.h>
#include <string>

#include <torvel/geometry/displacement.h>
#include "support/printed.h"
#include "support/stored_bits.h"

namespace torvel::geometry {
namespace {

using testing::printed;

struct displacement_case {
  float bore, stroke, cylinders;
  const char* expected;
};

TEST(displacement, prints_as_the_model_gives_it) {
  const displacement_case cases[] = {
      {4.0f, 3.48f, 8, "349.849"},     {4.03f, 3.75f, 8, "382.668"}, {4.0f, 3.48f, 1, "43.731"},
      {3.5f, 3.0f, 0.5f, "14.432"},    // the count is used as typed, not rounded
      {100, 100, 100, "78540000.000"},  // the field width is a minimum
      {0, 3.48f, 8, "0.000"},          {-4.0f, 3.48f, 8, "349.849"}, {4.0f, -3.48f, 8, "-349.849"},
  };
  for (const displacement_case& c : cases)
    EXPECT_EQ(printed("%4.3f", displacement(c.bore, c.stroke, c.cylinders)), c.expected)
        << c.bore << " " << c.stroke << " " << c.cylinders;
}

struct inverse_case {
  float known, engine_size, cylinders;
  const char* expected;
};

TEST(bore_for, inverts_the_displacement) {
  const inverse_case cases[] = {{3.48f, 350, 8, "4.0009"}, {3.48f, 349.849f, 8, "4.0000"}};
  for (const inverse_case& c : cases)
    EXPECT_EQ(printed("%2.4f", bore_for(c.known, c.engine_size, c.cylinders)), c.expected) << c.engine_size;
}

TEST(stroke_for, inverts_the_displacement) {
  const inverse_case cases[] = {{4.0f, 350, 8, "3.4815"}, {4.0f, 349.849f, 8, "3.4800"}};
  for (const inverse_case& c : cases)
    EXPECT_EQ(printed("%2.4f", stroke_for(c.known, c.engine_size, c.cylinders)), c.expected) << c.engine_size;
}

TEST(bore_to_stroke, prints_three_decimals) {
  EXPECT_EQ(printed("%1.3f", bore_to_stroke(4.0f, 3.48f)), "1.149");
  EXPECT_EQ(printed("%1.3f", bore_to_stroke(3.5f, 4.0f)), "0.875");
}

// ---- Reference bits ----------------------------------------------------------
// These bits are the reference: recorded once from the program whose figures
// match every worked example. Later changes to the code must not change any
// of them. The rows come from tools/sharp_inputs: each lies next to a
// rounding boundary, so each slip named in its note moves a stored bit.

TEST(bore_to_stroke, keeps_its_reference_bits) {
  const testing::sharp_row<2> rows[] = {
      {{4.5f, 3}, 0x1.8p+0f, "1.500", "no slip can be made: one operation, stored"},
      {{4.6f, 4}, 0x1.266666p+0f, "1.150", "no slip can be made: one operation, stored"},
  };
  testing::expect_rows(rows, "%1.3f", [](const float* in) { return bore_to_stroke(in[0], in[1]); });
}

TEST(displacement, keeps_its_reference_bits) {
  const testing::sharp_row<3> rows[] = {
      {{4.65f, 4.604f, 8},
       0x1.38bf0cp+9f,
       "625.493",
       "the worked case: 3.1416 made float, or a store after x 3.1416 or after x cylinders, prints 625.492"},
      {{3.0551f, 3.0855f, 4},
       0x1.69e62p+6f,
       "90.475",
       "store after (bore / 2) x (bore / 2); 3.1416 made float;"
       " store after ((...) x (...)) x 3.1416;"
       " store after ((...) x 3.1416) x cylinders"},
  };
  testing::expect_rows(rows, "%4.3f", [](const float* in) { return displacement(in[0], in[1], in[2]); });
}

TEST(bore_for, keeps_its_reference_bits) {
  const testing::sharp_row<3> rows[] = {
      {{4.3721f, 212.1f, 1},
       0x1.f6fd94p+2f,
       "7.8592",
       "3.1416 made float; store after stroke x 3.1416;"
       " store after (stroke x 3.1416) x cylinders;"
       " store after engine_size / ((...) x cylinders)"},
  };
  testing::expect_rows(rows, "%2.4f", [](const float* in) { return bore_for(in[0], in[1], in[2]); });
}

TEST(stroke_for, keeps_its_reference_bits) {
  const testing::sharp_row<3> rows[] = {
      {{3.8202f, 303.9f, 15},
       0x1.c47f64p+0f,
       "1.7676",
       "store after (bore / 2) x (bore / 2); 3.1416 made float;"
       " store after ((...) x (...)) x 3.1416;"
       " store after ((...) x 3.1416) x cylinders"},
  };
  testing::expect_rows(rows, "%2.4f", [](const float* in) { return stroke_for(in[0], in[1], in[2]); });
}

}  // namespace
}  // namespace torvel::geometry
