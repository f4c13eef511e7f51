// Heat range and timing retard for a nitrous horsepower gain.
#include <gtest/gtest.h>
#include <string>

#include "exhaust/nitrous.h"
#include "support/printed.h"

namespace torvel::exhaust {
namespace {

std::string printed(stored value) { return testing::printed("%2.1f", value); }

struct nitrous_case {
  float increase;
  const char* expected;
};

TEST(heat_ranges_colder, is_one_per_150_horsepower) {
  const nitrous_case cases[] = {{150, "1.0"}, {100, "0.7"}, {0, "0.0"}, {-150, "-1.0"}, {450, "3.0"}};
  for (const nitrous_case& c : cases) EXPECT_EQ(printed(heat_ranges_colder(c.increase)), c.expected) << c.increase;
}

TEST(timing_retard_degrees, is_two_per_75_horsepower) {
  const nitrous_case cases[] = {{150, "4.0"}, {100, "2.7"}, {75, "2.0"}, {0, "0.0"}, {-75, "-2.0"}};
  for (const nitrous_case& c : cases)
    EXPECT_EQ(printed(timing_retard_degrees(c.increase)), c.expected) << c.increase;
}

}  // namespace
}  // namespace torvel::exhaust
