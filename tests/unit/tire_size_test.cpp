// Tire sizes read from their sidewall names, their diameters worked by hand,
// and the sizes refused.
#include <torvel/drivetrain/tire_size.h>

#include <gtest/gtest.h>

#include <string>

#include "real_printed.h"

namespace torvel::drivetrain {
namespace {

using testing::printed;

// Metric: rim + 2 x width x aspect / 100 / 25.4; flotation: the first figure.
TEST(tire_size, diameters_of_each_form) {
  struct size {
    std::string_view text;
    const char* diameter;  // in
  };
  const size sizes[] = {
      {"275/40R17", "25.6614"},    // 17 + 2 x 275 x 40 / 100 / 25.4 = 17 + 220 / 25.4 = 17 + 8.66142
      {"P275/40R17", "25.6614"},   // the prefix changes nothing
      {"p275/40r17", "25.6614"},   // nor the case
      {"275/40ZR17", "25.6614"},   // a speed letter before the R
      {"275/40-17", "25.6614"},    // bias ply
      {"LT285/70R17", "32.7087"},  // 17 + 399 / 25.4 = 17 + 15.70866
      {"225/50R16.5", "25.3583"},  // 16.5 + 225 / 25.4 = 16.5 + 8.85827
      {"31x10.50R15", "31.0000"},  // flotation: 31 in tall
      {"33X12.50R15LT", "33.0000"},
      {"28x10.5-15", "28.0000"},   // a drag slick
  };
  for (const size& s : sizes) {
    tire_size_reading r = read_tire_size(s.text);
    ASSERT_TRUE(r.read()) << s.text << ": " << r.problem;
    EXPECT_EQ(printed("%.4f", r.diameter), s.diameter) << s.text;
  }
}

TEST(tire_size, refuses_a_size_that_does_not_parse) {
  const std::string not_a_size =
      "is not a tire size (such as 275/40R17, P275/40R17, LT285/70R17, 275/40ZR17, 275/40-17 or 31x10.50R15)";
  struct refused {
    std::string_view text;
    std::string problem;
  };
  // Figures of hundreds of digits, past double precision.
  const std::string nines(400, '9');
  const std::string long_width = nines + "/40R17", long_rim = "275/40R" + nines, long_flotation = nines + "x10R15",
                    wide_and_tall = "1" + std::string(200, '0') + "/1" + std::string(200, '0') + "R17";
  const std::string too_large = "has a diameter too large for double precision";
  const refused cases[] = {
      {"", not_a_size},           {"275", not_a_size},          {"275/40", not_a_size},
      {"275/40R", not_a_size},    {"275/40Q17", not_a_size},    {"275/40R17 ", not_a_size},
      {"275/40R17x", not_a_size}, {"LT31x10.50R15", not_a_size}, {"31x10.50", not_a_size},
      {"275//40R17", not_a_size}, {"-275/40R17", not_a_size},   {"275/40R1.7.5", not_a_size},
      {"0/40R17", "has a width not above 0"},
      {"275/0R17", "has an aspect ratio not above 0"},
      {"275/40R0", "has a rim not above 0"},
      {"31x0R15", "has a width not above 0"},
      {"15x10.50R15", "has a diameter not above its rim"},
      {long_width, too_large},
      {long_rim, too_large},
      {long_flotation, too_large},
      {wide_and_tall, too_large},
  };
  for (const refused& c : cases) EXPECT_EQ(read_tire_size(c.text).problem, c.problem) << c.text;
}

// A tire diameter input takes a length or a size.
TEST(tire_size, a_diameter_is_a_length_or_a_size) {
  struct typed {
    std::string_view text;
    const char* inches;
    bool size;
  };
  const typed cases[] = {
      {"28", "28.0000", false},        {"28in", "28.0000", false},         {"711.2mm", "28.0000", false},
      {"275/40R17", "25.6614", true},  {"P275/40R17", "25.6614", true},    {"31x10.50R15", "31.0000", true},
  };
  for (const typed& c : cases) {
    tire_diameter_reading r = read_tire_diameter(c.text);
    ASSERT_TRUE(r.read()) << c.text << ": " << r.length.problem;
    EXPECT_EQ(printed("%.4f", r.length.value), c.inches) << c.text;
    EXPECT_EQ(r.from_size, c.size) << c.text;
  }
  // A text that is neither says what it is not.
  EXPECT_EQ(read_tire_diameter("28km/h").length.problem, "is a speed, not a length (in, mm, cm, ft, m)");
  EXPECT_EQ(read_tire_diameter("275/40").length.problem.substr(0, 19), "is not a tire size ");
  // The single-precision twin rounds a size's diameter once: 25.66141732... to the nearest float.
  stored_tire_diameter s = read_stored_tire_diameter("275/40R17");
  ASSERT_TRUE(s.read());
  EXPECT_EQ(s.value, stored(static_cast<float>(17 + 220 / 25.4)));
  EXPECT_EQ(read_stored_tire_diameter("101.6mm").value, stored(4.0f));
}

// 275/40R17: circumference pi x 25.66142 = 80.6177 in, and 63360 / 80.6177
// = 785.93 turns a mile; 28 in: 87.9646 in and 720.29.
TEST(tire_size, circumference_and_revolutions_per_mile) {
  tire_figures sized = tire_size_figures(read_tire_size("275/40R17").diameter);
  EXPECT_EQ(printed("%.4f", sized.circumference), "80.6177");
  EXPECT_EQ(printed("%.2f", sized.revolutions_per_mile), "785.93");
  tire_figures tall = tire_size_figures(28);
  EXPECT_EQ(printed("%.4f", tall.diameter), "28.0000");
  EXPECT_EQ(printed("%.4f", tall.circumference), "87.9646");
  EXPECT_EQ(printed("%.2f", tall.revolutions_per_mile), "720.29");
}

}  // namespace
}  // namespace torvel::drivetrain
