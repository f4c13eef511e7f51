// Numbers typed with a unit, converted to a calculation's own unit, and the
// values refused.
#include <torvel/kit/units.h>

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>

#include <torvel/kit/number_input.h>

#include "real_printed.h"

namespace torvel::units {
namespace {

using testing::printed;

std::uint32_t bits(stored value) { return std::bit_cast<std::uint32_t>(value.value()); }

// Each kind's units converted by the exact definitions, worked by hand:
TEST(units, convert_each_kind_by_the_exact_definitions) {
  struct typed {
    std::string_view text, own;
    const char* expected;  // in `own`
  };
  const typed cases[] = {
      {"28in", "mm", "711.200000"},      // 28 x 25.4
      {"102.36mm", "in", "4.029921"},    // 102.36 / 25.4 = 4.0299212598...
      {"10.2cm", "in", "4.015748"},      // 102 mm / 25.4
      {"350ci", "cc", "5735.472400"},    // 350 x 16.387064
      {"5.7L", "ci", "347.835341"},      // 5700 / 16.387064
      {"100km/h", "mph", "62.137119"},   // 100 / 1.609344
      {"3200lb", "kg", "1451.495584"},   // 3200 x 0.45359237
      {"1kg", "lb", "2.204623"},         // 1 / 0.45359237
      {"100PS", "hp", "98.632007"},      // 100 x 735.49875 / 745.69987158227022
      {"1hp", "kW", "0.745700"},         // 745.69987... / 1000
      {"14.7psi", "bar", "1.013529"},    // 14.7 x 6894.757293168 / 100000
      {"29.92inHg", "kPa", "101.320759"},  // 29.92 x 3386.389 / 1000
      {"1bar", "psi", "14.503774"},      // 100000 / 6894.757293168
      {"50F", "C", "10.000000"},         // (50 - 32) x 5 / 9
      {"25C", "F", "77.000000"},         // 25 x 9 / 5 + 32
      {"298.15K", "F", "77.000000"},     // (298.15 - 273.15) x 9 / 5 + 32
      {"-40F", "K", "233.150000"},       // -40 C + 273.15
      {"300cfm", "m3/h", "509.703239"},  // 300 x 60 x 0.028316846592
      {"60lb/h", "cc/min", "612.962662"},  // 60 x 453.59237 g / 60 min / 0.74 g/cc
  };
  for (const typed& c : cases) {
    reading r = read_value(c.text, c.own);
    ASSERT_TRUE(r.read()) << c.text << ": " << r.problem;
    EXPECT_EQ(printed("%.6f", r.value), c.expected) << c.text << " in " << c.own;
  }
}

// The unit is matched without regard to case, spaces may stand before it,
// and a number in the input's own unit, bare or with it, is the number typed.
TEST(units, match_any_case_and_take_the_own_unit_as_typed) {
  const std::string_view same_as_bare[] = {"4.325in", "4.325IN", "4.325 in", "4.325"};
  for (std::string_view text : same_as_bare) {
    reading r = read_value(text, "in");
    ASSERT_TRUE(r.read()) << text;
    EXPECT_EQ(r.value.value(), 4.325) << text;
  }
  EXPECT_EQ(read_value("102.36MM", "in").value, read_value("102.36mm", "in").value);
  EXPECT_EQ(printed("%.3f", read_value("29.92INHG", "Pa").value), "101320.759");
  EXPECT_EQ(printed("%.1f", read_value("1l", "cc").value), "1000.0");
  EXPECT_EQ(printed("%.6f", read_value("100KM/H", "mph").value), "62.137119");
  EXPECT_EQ(printed("%.6f", read_value("400 kw", "hp").value), "536.408836");  // 400000 / 745.69987...
  EXPECT_EQ(read_value("6500rpm", "rpm").value.value(), 6500);
  EXPECT_EQ(read_value("80%", "%").value.value(), 80);
  // What was typed is kept beside the value, for the door to say how it was understood.
  reading mm = read_value("102.36mm", "in");
  EXPECT_EQ(mm.typed.value(), 102.36);
  ASSERT_NE(mm.typed_unit, nullptr);
  EXPECT_EQ(mm.typed_unit->symbol, "mm");
  EXPECT_EQ(read_value("4.03", "in").typed_unit, nullptr);
}

// A single-precision input is stored exactly as the interactive reader
// stores the same text: decimal to double, then one rounding to single
// precision. The middle case lies a hair above halfway between 1 and the
// next float, and to double it rounds to that halfway point, so the stored
// float is 1 (ties to even); rounding the text straight to float would give
// 1.00000012. The long one has more digits than strtod's fast path takes.
TEST(units, store_a_bare_number_as_the_interactive_reader_does) {
  const std::string_view texts[] = {"4.325", "1.00000005960464477539062501", "-0.5e-3", "+.5", "7.",
                                    "3.40282356779733661637539395458142568448e38", "1e39", "0",
                                    "0.1000000000000000000000000000000000000000000000000000000000000000001"};
  for (std::string_view text : texts) {
    stored typed;
    ASSERT_EQ(scan_whole_float(text, typed), text.size()) << text;
    stored_reading r = read_stored_value(text, "in");
    ASSERT_TRUE(r.read()) << text;
    EXPECT_EQ(bits(r.value), bits(typed)) << text;
  }
  EXPECT_EQ(read_stored_value("1.00000005960464477539062501", "in").value, stored(1.0f));
}

// A value with a unit is converted in double precision and then rounded once:
// 101.6 mm is 4 in exactly; 711.2 / 25.4 is 28.000000000000004 in double,
// which stores as 28; 102.36 mm stores as the float nearest 4.0299212598.
TEST(units, store_a_converted_value_rounded_once) {
  EXPECT_EQ(read_stored_value("101.6mm", "in").value, stored(4.0f));
  EXPECT_EQ(read_stored_value("711.2mm", "in").value, stored(28.0f));
  stored nearest;
  ASSERT_GT(scan_whole_float("4.02992125984251968503937", nearest), 0u);
  EXPECT_EQ(read_stored_value("102.36mm", "in").value, nearest);
  // The conversion is not rounded to single precision on its own way.
  EXPECT_EQ(read_value("102.36mm", "in").value.value(), 102.36 / 25.4);
}

TEST(units, refuse_a_value_naming_what_the_input_takes) {
  struct refused {
    std::string_view text, own;
    const char* problem;
  };
  const refused cases[] = {
      {"5psi", "in", "is a pressure, not a length (in, mm, cm, ft, m)"},
      {"29.4mph", "F", "is a speed, not a temperature (F, C, K)"},
      {"5furlong", "in", "has a unit other than in, mm, cm, ft, m"},
      {"8cc", "", "is a volume, not a bare number"},
      {"8x", "", "is not a number alone"},
      {"6500psi", "rpm", "is a pressure, not a number of rpm"},
      {"6500rps", "rpm", "has a unit other than rpm"},
      {"", "in", "is empty"},
      {"in", "in", "is not a number"},
      {".in", "in", "is not a number"},
      {"inf", "in", "is not a number"},
      {"0x1p3", "in", "has a unit other than in, mm, cm, ft, m"},
      {"1e400", "in", "is too large a number"},
      {"1e400mm", "in", "is too large a number"},
  };
  for (const refused& c : cases) {
    reading r = read_value(c.text, c.own);
    EXPECT_EQ(r.problem, c.problem) << c.text << " for " << c.own;
  }
  // The single-precision reader refuses what the double one does, but keeps
  // a number beyond single precision as the interactive reader does.
  EXPECT_EQ(read_stored_value("5psi", "in").as_read.problem, "is a pressure, not a length (in, mm, cm, ft, m)");
  stored_reading huge = read_stored_value("1e39", "in");
  ASSERT_TRUE(huge.read());
  EXPECT_FALSE(isfinite(huge.value));
}

// Every symbol is found by itself in any case, and by no other unit's.
TEST(units, every_symbol_is_its_own_unit_in_any_case) {
  for (const unit& u : known_units()) {
    std::string upper(u.symbol), lower(u.symbol);
    for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    EXPECT_EQ(find_unit(upper), &u) << u.symbol;
    EXPECT_EQ(find_unit(lower), &u) << u.symbol;
  }
  EXPECT_EQ(symbols_of(quantity::pressure), "psi, bar, kPa, hPa, mbar, inHg, Pa");
  EXPECT_EQ(find_unit("furlong"), nullptr);
}

// --units metric shows each figure in the metric units.
TEST(units, metric_counterparts) {
  std::string shown;
  for (std::string_view own : {"in", "ft", "ci", "L", "mph", "lb", "hp", "PS", "psi", "inHg", "hPa", "F", "K",
                               "cfm", "lb/h", "mm", "cc", "km/h", "kg", "kW", "bar", "C", "m3/h", "cc/min"})
    shown += std::string(own) + ">" + std::string(metric_counterpart(find_unit(own))->symbol) + " ";
  EXPECT_EQ(shown,
            "in>mm ft>m ci>cc L>cc mph>km/h lb>kg hp>kW PS>kW psi>bar inHg>bar hPa>bar F>C K>C cfm>m3/h "
            "lb/h>cc/min mm>mm cc>cc km/h>km/h kg>kg kW>kW bar>bar C>C m3/h>m3/h cc/min>cc/min ");
  EXPECT_EQ(metric_counterpart(nullptr), nullptr);
  // 172.82 psi of cranking pressure is 172.82 x 6894.757293168 / 100000 = 11.9155 bar.
  EXPECT_EQ(printed("%.4f", convert(172.82, *find_unit("psi"), *metric_counterpart(find_unit("psi")))), "11.9155");
}

// A fuel flow between mass and volume goes through the density given.
TEST(units, convert_a_fuel_flow_through_the_density) {
  const unit& lb_h = *find_unit("lb/h");
  const unit& cc_min = *find_unit("cc/min");
  // 30 x 453.59237 g/h = 13607.7711 g/h, over 0.72 x 60 = 43.2 g/h per cc/min: 314.994701
  EXPECT_EQ(printed("%.6f", convert(30, lb_h, cc_min, {.fuel_density = 0.72})), "314.994701");
  // And back: 314.994701 x 43.2 / 453.59237 = 30.
  real back = convert(convert(30, lb_h, cc_min, {.fuel_density = 0.72}), cc_min, lb_h, {.fuel_density = 0.72});
  EXPECT_EQ(printed("%.9f", back), "30.000000000");
  // 500 x 0.79 x 60 / 453.59237 = 23700 / 453.59237
  EXPECT_EQ(printed("%.4f", read_value("500cc/min", "lb/h", {.fuel_density = 0.79}).value), "52.2496");
}

// A range's ends convert as points of the scale, its step as a size:
// 10C:40C:2.5C in F is 50 to 104 by 4.5 (2.5 x 9 / 5), 13 points.
TEST(units, read_a_range_with_its_step_as_a_size) {
  struct range {
    std::string_view text, own;
    const char* read;  // lowest highest step points
  };
  const range cases[] = {
      {"50F:100F:5F", "F", "50 100 5 11"},
      {"50:100:5", "F", "50 100 5 11"},
      {"10C:40C:2.5C", "F", "50 104 4.5 13"},
      {"283.15K:293.15K:5K", "C", "10 20 5 3"},
      {"50F:104F:2.5C", "F", "50 104 4.5 13"},
      {"3000:6000:500rpm", "rpm", "3000 6000 500 7"},
      // 0.3 / 0.1 is 2.9999999999999996 in double: the allowance keeps 0.3.
      {"0:0.3:0.1", "", "0 0.3 0.1 4"},
      {"5:5:1", "", "5 5 1 1"},
  };
  for (const range& c : cases) {
    sweep_reading r = read_sweep(c.text, c.own);
    ASSERT_TRUE(r.read()) << c.text << ": " << r.problem;
    char text[128];
    std::snprintf(text, sizeof text, "%.10g %.10g %.10g %.0f", r.lowest.value(), r.highest.value(), r.step.value(),
                  r.points());
    EXPECT_STREQ(text, c.read) << c.text;
  }
  EXPECT_EQ(read_sweep("10C:40C:2.5C", "F").typed_unit, find_unit("C"));
  EXPECT_EQ(read_sweep("0:0.3:0.1", "").point(3).value(), 0.1 * 3);
}

TEST(units, refuse_a_range_naming_its_part) {
  struct refused {
    std::string_view text;
    const char* problem;
  };
  const refused cases[] = {
      {"50F:100F", "is not LOWEST:HIGHEST:STEP"},
      {"50F:100F:5F:1", "is not LOWEST:HIGHEST:STEP"},
      {"50F", "is not LOWEST:HIGHEST:STEP"},
      {":100:5", "has a lowest value that is empty"},
      {"50F:100psi:5F", "has a highest value that is a pressure, not a temperature (F, C, K)"},
      {"50F:100F:5furlong", "has a step that has a unit other than F, C, K"},
      {"50F:100F:0F", "has a step not above 0"},
      {"50F:100F:-5F", "has a step not above 0"},
      {"100F:50F:5F", "has a highest value below its lowest"},
  };
  for (const refused& c : cases) EXPECT_EQ(read_sweep(c.text, "F").problem, c.problem) << c.text;
}

}  // namespace
}  // namespace torvel::units
