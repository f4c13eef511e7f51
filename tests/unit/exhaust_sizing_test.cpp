// Header tube length and diameter, minimum collector length: the printed figures.
#include <gtest/gtest.h>
#include <string>

#include "exhaust/exhaust_sizing.h"
#include "support/printed.h"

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

}  // namespace
}  // namespace torvel::exhaust
