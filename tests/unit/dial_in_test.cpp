// A dial-in carried from one day's air to another's, worked by hand, and the
// inputs refused.
#include <torvel/corrections/dial_in.h>

#include <gtest/gtest.h>

#include <string>

#include "real_printed.h"

namespace torvel::corrections {
namespace {

using testing::printed;

// Dry air keeps the vapour out of the working: the run at J1349's own
// reference, 25 C and 990 hPa, has CF = 1.176 x 1 x 1 - 0.176 = 1. Today at
// 35 C and 970 hPa: 1.176 x (990 / 970) x sqrt(308 / 298) - 0.176 = 1.176 x
// 1.020619 x 1.016640 - 0.176 = 1.044220. Then 10.000 s x 1.044220^(1/3) =
// 10.1453 s and 130 mph / 1.014528 = 128.138 mph. The densities: 99000 /
// (287.058 x 298.15) = 1.15673 and 97000 / (287.058 x 308.15) = 1.09658 kg/m3.
TEST(dial_in, carries_a_run_to_hotter_thinner_air) {
  typed_dial_in typed{.et = "10.000",
                      .mph = "130",
                      .base = {.temperature = "25C", .pressure = "990hPa", .humidity = "0"},
                      .today = {.temperature = "35C", .pressure = "970hPa", .humidity = "0%"}};
  auto figures = std::get<dial_in_figures>(read_dial_in(typed));
  EXPECT_EQ(printed("%.6f", figures.base_factor), "1.000000");
  EXPECT_EQ(printed("%.6f", figures.factor), "1.044220");
  EXPECT_EQ(printed("%.4f", figures.predicted_et), "10.1453");
  EXPECT_EQ(printed("%.3f", figures.predicted_mph), "128.138");
  EXPECT_EQ(printed("%.5f", figures.base_air.density), "1.15673");
  EXPECT_EQ(printed("%.5f", figures.air.density), "1.09658");
  // Thinner air is a higher density altitude.
  EXPECT_GT(figures.air.density_altitude, figures.base_air.density_altitude);

  // Back again, the prediction is the run itself.
  typed_dial_in back{.et = "10.1452779857", .mph = "128.13843069", .base = typed.today, .today = typed.base};
  auto returned = std::get<dial_in_figures>(read_dial_in(back));
  EXPECT_EQ(printed("%.6f", returned.predicted_et), "10.000000");
  EXPECT_EQ(printed("%.5f", returned.predicted_mph), "130.00000");
  // The same air on both days predicts the run, whatever the standard.
  for (const power_standard& s : power_standards()) {
    typed_dial_in same = typed;
    same.today = same.base;
    same.standard = s.key;
    auto f = std::get<dial_in_figures>(read_dial_in(same));
    EXPECT_EQ(f.predicted_et, 10) << s.key;
    EXPECT_EQ(f.predicted_mph, 130) << s.key;
  }
}

// DIN 70020 reads the total pressure: (1013 / p) x sqrt(T / 293). At 20 C
// and 1013 hPa it is 1; at 20 C and 963 hPa 1013 / 963 = 1.051921, so 10 s
// becomes 10 x 1.051921^(1/3) = 10.1702 s.
TEST(dial_in, takes_the_standard_named) {
  typed_dial_in typed{.et = "10",
                      .mph = "130",
                      .base = {.temperature = "20C", .pressure = "1013hPa", .humidity = "0"},
                      .today = {.temperature = "20C", .pressure = "963hPa", .humidity = "0"},
                      .standard = "din-70020"};
  auto figures = std::get<dial_in_figures>(read_dial_in(typed));
  EXPECT_EQ(printed("%.6f", figures.factor), "1.051921");
  EXPECT_EQ(printed("%.4f", figures.predicted_et), "10.1702");
}

// Over today's temperature, with the rest of today's weather as typed: at
// 25, 30 and 35 C under 970 hPa, CF = 1.176 x 990 / 970 x sqrt(T / 298) -
// 0.176 is 1.024247, 1.034275 and 1.044220, and 10 s becomes 10.0802,
// 10.1130 and 10.1453 s (the last the day worked above).
TEST(dial_in, over_a_range_of_today_temperature) {
  typed_dial_in typed{.et = "10",
                      .mph = "130",
                      .base = {.temperature = "25C", .pressure = "990hPa", .humidity = "0"},
                      .today = {.pressure = "970hPa", .humidity = "0"}};
  struct collected {
    std::string rows;
    int most = 100;
  };
  auto collect = [](void* context, const dial_in_point& p) {
    auto& c = *static_cast<collected*>(context);
    c.rows += printed("%.1f", p.temperature) + " " + printed("%.4f", p.figures.predicted_et) + ", ";
    return --c.most > 0;
  };
  collected all;
  EXPECT_FALSE(dial_in_over_temperature(typed, "25C:35C:5C", collect, &all));
  EXPECT_EQ(all.rows, "25.0 10.0802, 30.0 10.1130, 35.0 10.1453, ");
  // The points stay in the unit typed: 77F to 95F is 25 to 35 C.
  collected in_f;
  EXPECT_FALSE(dial_in_over_temperature(typed, "77:95:9F", collect, &in_f));
  EXPECT_EQ(in_f.rows, "77.0 10.0802, 86.0 10.1130, 95.0 10.1453, ");
  // A row that is not wanted ends the table.
  collected one{.rows = {}, .most = 1};
  EXPECT_FALSE(dial_in_over_temperature(typed, "25C:35C:5C", collect, &one));
  EXPECT_EQ(one.rows, "25.0 10.0802, ");

  // Refused before any row: the range, an end out of range, another input.
  struct refused {
    typed_weather today;
    std::string_view range, input, cause, value;
  };
  const refused cases[] = {
      {typed.today, "25C:35C", "temperature", "is not LOWEST:HIGHEST:STEP", "25C:35C"},
      {typed.today, "50F:200F:10F", "temperature", "is outside -40 to 60 C (-40 to 140 F)", "50F:200F:10F"},
      {{.pressure = "970hPa"}, "25C:35C:5C", "humidity", "is missing (or give --dew-point)", ""},
  };
  for (const refused& c : cases) {
    typed_dial_in t = typed;
    t.today = c.today;
    collected none;
    auto no = dial_in_over_temperature(t, c.range, collect, &none);
    ASSERT_TRUE(no) << c.range;
    EXPECT_EQ(no->input, c.input);
    EXPECT_EQ(no->cause, c.cause);
    EXPECT_EQ(no->value, c.value);
    EXPECT_EQ(none.rows, "");
  }
}

TEST(dial_in, refusals_name_the_input_and_the_value) {
  const typed_weather good = {.temperature = "77", .pressure = "29.92", .humidity = "40"};
  struct refused {
    typed_dial_in typed;
    std::string_view input, cause, value;
  };
  const refused cases[] = {
      {{.mph = "130", .base = good, .today = good}, "et", "is missing", ""},
      {{.et = "ten", .mph = "130", .base = good, .today = good}, "et", "is not a number", "ten"},
      {{.et = "0", .mph = "130", .base = good, .today = good}, "et", "is not above 0", ""},
      {{.et = "10", .base = good, .today = good}, "mph", "is missing", ""},
      {{.et = "10", .mph = "130psi", .base = good, .today = good}, "mph",
       "is a pressure, not a speed (mph, km/h)", "130psi"},
      {{.et = "10", .mph = "-5", .base = good, .today = good}, "mph", "is not above 0", ""},
      {{.et = "10", .mph = "130", .base = {.temperature = "77", .pressure = "29.92"}, .today = good},
       "base-humidity", "is missing (or give --base-dew-point)", ""},
      {{.et = "10", .mph = "130", .base = {.temperature = "77", .humidity = "40", .altimeter = "29.92"}, .today = good},
       "base-elevation", "is missing (an altimeter setting needs the elevation)", ""},
      {{.et = "10",
        .mph = "130",
        .base = {.temperature = "77", .pressure = "29.92", .humidity = "40", .altimeter = "29.92"},
        .today = good},
       "base-altimeter", "is given with --base-pressure", ""},
      {{.et = "10", .mph = "130", .base = {.temperature = "200F", .pressure = "29.92", .humidity = "40"},
        .today = good},
       "base-temperature", "is outside -40 to 60 C (-40 to 140 F)", "200F"},
      {{.et = "10", .mph = "130", .base = good, .today = {.temperature = "77", .pressure = "29.92", .humidity = "120"}},
       "humidity", "is outside 0 to 100 %", "120"},
      {{.et = "10", .mph = "130", .base = good, .today = {.temperature = "77", .humidity = "40"}}, "pressure",
       "is missing (or give --altimeter with --elevation)", ""},
      {{.et = "10", .mph = "130", .base = good, .today = good, .standard = "sae"}, "standard",
       "is not a standard this program knows", "sae"},
  };
  for (const refused& c : cases) {
    auto out = read_dial_in(c.typed);
    ASSERT_TRUE(std::holds_alternative<refusal>(out)) << c.input;
    const refusal& r = std::get<refusal>(out);
    EXPECT_EQ(r.input, c.input);
    EXPECT_EQ(r.cause, c.cause) << c.input;
    EXPECT_EQ(r.value, c.value) << c.input;
  }
}

}  // namespace
}  // namespace torvel::corrections
