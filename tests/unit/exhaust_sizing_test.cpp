// Header tube length and diameter, minimum collector length: the printed figures.
#include <gtest/gtest.h>
#include <string>

#include <torvel/exhaust/exhaust_sizing.h>
#include "support/printed.h"
#include "support/stored_bits.h"

namespace torvel::exhaust {
namespace {

using testing::printed;

TEST(header_tube_length, solves_for_the_length) {
  EXPECT_EQ(printed("%2.3f", header_tube_length(350, 6000, 1.75f)), "36.190");
  EXPECT_EQ(printed("%2.3f", header_tube_length(350, 6000, -1.75f)), "36.190");  // the diameter is squared
}

struct diameter_case {
  float engine_size, tube_length, rpm;
  const char* expected;
};

TEST(header_tube_diameter, solves_the_same_relation_for_the_diameter) {
  const diameter_case cases[] = {
      {350, 36, 6000, "1.755"},
      {350, 36.190f, 6000, "1.750"},  // gives back the diameter of the length above
      {302, 30, 6500, "1.715"},
      {-350, -36, 6000, "1.755"},  // two negatives make a positive quotient
      {0, 36, 6000, "0.000"},
  };
  for (const diameter_case& c : cases)
    EXPECT_EQ(printed("%1.3f", header_tube_diameter(c.engine_size, c.tube_length, c.rpm)), c.expected)
        << c.engine_size << " " << c.tube_length << " " << c.rpm;
}

TEST(collector_length, divides_by_the_collector_area_factor) {
  EXPECT_EQ(printed("%2.3f", collector_length(350, 3)), "12.379");
  EXPECT_EQ(printed("%2.3f", collector_length(350, -3)), "12.379");
}

// ---- Reference bits ----------------------------------------------------------
// These bits are the reference: recorded once from the program whose figures
// match every worked example. Later changes to the code must not change any
// of them. The rows come from tools/sharp_inputs: each lies next to a
// rounding boundary, so each slip named in its note moves a stored bit.

TEST(header_tube_length, keeps_its_reference_bits) {
  const testing::sharp_row<3> rows[] = {
      {{365.07f, 5417, 2.037f},
       0x1.edc084p+4f,
       "30.860",
       "the worked case: a store after 1900 x engine_size or after (...) x rpm prints 30.859"},
      {{109.39f, 2583, 1.5325f},
       0x1.121776p+5f,
       "34.261",
       "store after 1900 x engine_size;"
       " store after tube_diameter x tube_diameter;"
       " store after (tube_diameter x tube_diameter) x rpm"},
  };
  testing::expect_rows(rows, "%2.3f", [](const float* in) { return header_tube_length(in[0], in[1], in[2]); });
}

TEST(header_tube_diameter, keeps_its_reference_bits) {
  const testing::sharp_row<3> rows[] = {
      {{561.2f, 27.51f, 8754},
       0x1.0d567p+1f,
       "2.104",
       "store after 1900 x engine_size; store after tube_length x rpm;"
       " store after (1900 x engine_size) / (tube_length x rpm)"},
  };
  testing::expect_rows(rows, "%1.3f", [](const float* in) { return header_tube_diameter(in[0], in[1], in[2]); });
}

TEST(collector_length, keeps_its_reference_bits) {
  const testing::sharp_row<2> rows[] = {
      {{366.54f, 4.9147f},
       0x1.35241p+2f,
       "4.830",
       "store after collector_diameter x collector_diameter; 3.1416 made float;"
       " store after (collector_diameter x collector_diameter) x 3.1416"},
  };
  testing::expect_rows(rows, "%2.3f", [](const float* in) { return collector_length(in[0], in[1]); });
}

}  // namespace
}  // namespace torvel::exhaust
