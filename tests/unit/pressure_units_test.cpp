// PSI and inches of mercury, both ways, with the decimals each unit prints.
#include <gtest/gtest.h>
#include <string>

#include "corrections/pressure_units.h"
#include "support/printed.h"

namespace torvel::corrections {
namespace {

using testing::printed;

struct conversion_case {
  float typed;
  const char* expected;
};

TEST(psi_to_inches_of_mercury, divides_by_0_4913) {
  const conversion_case cases[] = {{14.7f, "29.921"}, {1, "2.035"}, {0, "0.000"}, {-1, "-2.035"},
                                      {56.57f, "115.143"}};  // a single-precision factor: 115.144
  for (const conversion_case& c : cases)
    EXPECT_EQ(printed("%3.3f", psi_to_inches_of_mercury(c.typed)), c.expected) << c.typed;
}

TEST(inches_of_mercury_to_psi, multiplies_by_0_4913) {
  const conversion_case cases[] = {{29.92f, "14.70"}, {1, "0.49"}, {0, "0.00"}, {-29.92f, "-14.70"}};
  for (const conversion_case& c : cases)
    EXPECT_EQ(printed("%3.2f", inches_of_mercury_to_psi(c.typed)), c.expected) << c.typed;
}

}  // namespace
}  // namespace torvel::corrections
