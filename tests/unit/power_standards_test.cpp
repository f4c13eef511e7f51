// The named horsepower corrections: 1 at each standard's own reference air,
// the factors of two days worked by hand, and the windows they are flagged by.
#include <torvel/corrections/power_standards.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <variant>

#include <torvel/corrections/air.h>
#include <torvel/corrections/weather.h>
#include <torvel/corrections/weather_inputs.h>

namespace torvel::corrections {
namespace {

std::string printed(const char* format, real value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value.value());
  return text;
}

const power_standard& standard(std::string_view key) {
  const power_standard* found = find_power_standard(key);
  EXPECT_NE(found, nullptr) << key;
  return *found;
}

observed_air observed(const typed_weather& typed) {
  auto read = read_weather(typed);
  EXPECT_TRUE(std::holds_alternative<weather>(read));
  const weather& w = std::get<weather>(read);
  return {w.celsius, w.station_pressure, w.station_pressure - w.vapour_pressure};
}

TEST(power_standards, are_listed_by_their_keys_in_order) {
  std::string keys;
  for (const power_standard& s : power_standards()) keys += std::string(s.key) + " ";
  EXPECT_EQ(keys, "j1349-2004 j1349-1990 j607 std din-70020 iso-1585 msa ");
  // --standard takes exactly these, in this order.
  std::string described;
  for (std::string_view key : standard_keys) described += std::string(key) + " ";
  EXPECT_EQ(described, keys);
  EXPECT_EQ(find_power_standard("sae"), nullptr);
  EXPECT_EQ(find_power_standard("J607"), nullptr);
  EXPECT_EQ(find_power_standard(""), nullptr);
}

// Typed as a user would, in the units the standard names: the factor is 1
// to the four places it is shown with, and closer still. The total-pressure
// standards are given humid air, which must not move them. STD's reference
// is J607's: 60 F and 29.92 inHg of dry air.
TEST(power_standards, give_1_at_their_own_reference_air) {
  struct reference {
    std::string_view key;
    typed_weather air;
  };
  const reference references[] = {
      {"j1349-2004", {.temperature = "77F", .pressure = "990hPa", .humidity = "0%"}},
      {"j1349-1990", {.temperature = "25C", .pressure = "990mbar", .humidity = "0"}},
      {"j607", {.temperature = "60F", .pressure = "29.92inHg", .humidity = "0%"}},
      {"std", {.temperature = "60", .pressure = "29.92", .humidity = "0"}},
      {"din-70020", {.temperature = "20C", .pressure = "1013hPa", .humidity = "40%"}},
      {"iso-1585", {.temperature = "298.15K", .pressure = "99kPa", .humidity = "0%"}},
      {"msa", {.temperature = "60", .pressure = "29.92inHg", .dew_point = "50F"}},
  };
  for (const reference& r : references) {
    real factor = standard(r.key).factor(observed(r.air));
    EXPECT_EQ(printed("%.4f", factor), "1.0000") << r.key;
    EXPECT_NEAR(factor.value(), 1, 0.000000000001) << r.key;
    EXPECT_FALSE(outside_window(standard(r.key), factor)) << r.key;
  }
}

// The two days of air_test.cpp and J1349's own reference air, 500 hp
// observed. STD is J607 under another name, so its figures are J607's.
// Hot humid (35 C, p 995.60 hPa = 29.40 inHg, Pd 956.19 hPa = 28.2364 inHg):
//   J1349 2004: 1.176 x (990/956.19 = 1.035354) x sqrt(308/298) (1.016640) - 0.176 = 1.061837
//   J1349 1990: 1.18 x 1.035354 x 1.016640 - 0.18 = 1.062047
//   J607: (29.92/28.2364 = 1.059624) x sqrt((95 + 460)/520) (1.033106) = 1.094704
//   STD: as J607, 1.094704
//   DIN: (1013/995.60 = 1.017479) x sqrt(308/293) (1.025278) = 1.043198
//   ISO: (99/95.619)^1.2 (1.042573) x (308/298)^0.6 (1.020001) = 1.063426
//   MSA: 1.017687 x 1.033106 = 1.051378
// Cold dry (-10 C, p 1024.38 hPa = 30.25 inHg, Pd 1023.11 hPa = 30.2123 inHg):
//   J1349 2004: 1.176 x (990/1023.11 = 0.967641) x sqrt(263/298) (0.939442) - 0.176 = 0.893033, under 0.9
//   J1349 1990: 1.18 x 0.967641 x 0.939442 - 0.18 = 0.892669, under 0.9
//   J607: (29.92/30.2123 = 0.990324) x sqrt(474/520) (0.954745) = 0.945507
//   STD: as J607, 0.945507
//   DIN: (1013/1024.38 = 0.988888) x sqrt(263/293) (0.947423) = 0.936896
//   ISO: (99/102.311)^1.2 (0.961295) x (263/298)^0.6 (0.927777) = 0.891868, under 0.93
//   MSA: 0.989091 x 0.954745 = 0.944330
// J1349's reference (25 C = 77 F, Pd = p = 990 hPa = 29.234680 inHg, dry):
//   J1349 2004: 1.176 x 1 x 1 - 0.176 = 1; J1349 1990: 1.18 - 0.18 = 1
//   J607: (29.92/29.234680 = 1.023442) x sqrt((77 + 460)/520) (1.016215) = 1.040037,
//     the 4 % J607 and STD read above J1349 (a STD of 68 F and the total
//     pressure would read 1.023442 x sqrt(537/528) = 1.032128)
//   STD: as J607, 1.040037
//   DIN: (1013/990 = 1.023232) x sqrt(298/293) (1.008496) = 1.031926
//   ISO: (99/99)^1.2 x (298/298)^0.6 = 1
//   MSA: 1.023442 x 1.016215 = 1.040037, as J607 on a dry day
TEST(power_standards, worked_by_hand_on_three_days) {
  struct worked {
    std::string_view key;
    const char* factor;
    const char* horsepower;
    bool flagged;
  };
  struct day {
    const char* name;
    typed_weather air;
    worked standards[7];
  };
  const day days[] = {
      {"hot humid",
       {.temperature = "95F", .pressure = "29.40inHg", .humidity = "70%"},
       {{"j1349-2004", "1.061837", "530.92", false},
        {"j1349-1990", "1.062047", "531.02", false},
        {"j607", "1.094704", "547.35", false},
        {"std", "1.094704", "547.35", false},
        {"din-70020", "1.043198", "521.60", false},
        {"iso-1585", "1.063426", "531.71", false},
        {"msa", "1.051378", "525.69", false}}},
      {"cold dry",
       {.temperature = "14F", .pressure = "30.25inHg", .dew_point = "0F"},
       {{"j1349-2004", "0.893033", "446.52", true},
        {"j1349-1990", "0.892669", "446.33", true},
        {"j607", "0.945507", "472.75", false},
        {"std", "0.945507", "472.75", false},
        {"din-70020", "0.936896", "468.45", false},
        {"iso-1585", "0.891868", "445.93", true},
        {"msa", "0.944330", "472.16", false}}},
      {"J1349's reference",
       {.temperature = "25C", .pressure = "990hPa", .humidity = "0%"},
       {{"j1349-2004", "1.000000", "500.00", false},
        {"j1349-1990", "1.000000", "500.00", false},
        {"j607", "1.040037", "520.02", false},
        {"std", "1.040037", "520.02", false},
        {"din-70020", "1.031926", "515.96", false},
        {"iso-1585", "1.000000", "500.00", false},
        {"msa", "1.040037", "520.02", false}}},
  };
  for (const day& d : days) {
    observed_air air = observed(d.air);
    for (const worked& w : d.standards) {
      const power_standard& s = standard(w.key);
      real factor = s.factor(air);
      EXPECT_EQ(printed("%.6f", factor), w.factor) << d.name << ", " << w.key;
      EXPECT_EQ(printed("%.2f", corrected_horsepower(500, factor)), w.horsepower) << d.name << ", " << w.key;
      EXPECT_EQ(outside_window(s, factor), w.flagged) << d.name << ", " << w.key;
    }
  }
}

// The mistake calculators make: the dry-air standards must feel the
// humidity, the total-pressure ones must not.
TEST(power_standards, dry_air_standards_alone_feel_the_humidity) {
  observed_air dry = observed({.temperature = "86F", .pressure = "29.92", .humidity = "0%"});
  observed_air humid = observed({.temperature = "86F", .pressure = "29.92", .humidity = "90%"});
  for (std::string_view key : {"j1349-2004", "j1349-1990", "j607", "std", "iso-1585"})
    EXPECT_GT(standard(key).factor(humid).value(), standard(key).factor(dry).value()) << key;
  for (std::string_view key : {"din-70020", "msa"})
    EXPECT_EQ(standard(key).factor(humid).value(), standard(key).factor(dry).value()) << key;
}

TEST(power_standards, flag_factors_outside_their_window_and_keep_the_edges) {
  struct edge {
    std::string_view key;
    real factor;
    bool flagged;
  };
  const edge edges[] = {
      {"j1349-2004", 0.9, false},  {"j1349-2004", 1.1, false},  {"j1349-2004", 0.8999, true},
      {"j1349-1990", 1.1001, true}, {"iso-1585", 0.93, false},   {"iso-1585", 1.07, false},
      {"iso-1585", 0.9299, true},   {"iso-1585", 1.0701, true},  {"j607", 0.5, false},
      {"std", 1.5, false},          {"din-70020", 0.5, false},   {"msa", 2, false},
  };
  for (const edge& e : edges)
    EXPECT_EQ(outside_window(standard(e.key), e.factor), e.flagged) << e.key << " " << e.factor.value();
}

}  // namespace
}  // namespace torvel::corrections
