// PSI and inches of mercury, both ways, with the decimals each unit prints.
#include <gtest/gtest.h>
#include <string>

#include <torvel/corrections/pressure_units.h>
#include "support/printed.h"
#include "support/stored_bits.h"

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

// ---- Reference bits ----------------------------------------------------------
// These bits are the reference: recorded once from the program whose figures
// match every worked example. Later changes to the code must not change any
// of them. The rows come from tools/sharp_inputs: each lies next to a
// rounding boundary, so each slip named in its note moves a stored bit.

TEST(psi_to_inches_of_mercury, keeps_its_reference_bits) {
  const testing::sharp_row<1> rows[] = {
      {{32}, 0x1.048884p+6f, "65.133", "0.4913 made float"},
  };
  testing::expect_rows(rows, "%3.3f", [](const float* in) { return psi_to_inches_of_mercury(in[0]); });
}

TEST(inches_of_mercury_to_psi, keeps_its_reference_bits) {
  const testing::sharp_row<1> rows[] = {
      {{24.69f}, 0x1.842a94p+3f, "12.13", "0.4913 made float"},
  };
  testing::expect_rows(rows, "%3.2f", [](const float* in) { return inches_of_mercury_to_psi(in[0]); });
}

}  // namespace
}  // namespace torvel::corrections
