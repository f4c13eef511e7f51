// A five-speed's shift chart worked by hand, the gear list read, and the
// inputs refused.
#include <torvel/drivetrain/gear_chart.h>

#include <gtest/gtest.h>

#include <string>

#include "real_printed.h"

namespace torvel::drivetrain {
namespace {

using testing::printed;

std::vector<real> gears_of(std::string_view text) { return std::get<std::vector<real>>(read_gears(text)); }

// 2.97, 2.07, 1.43, 1.00, 0.84 with a 3.73 final drive, a 28 in tire, shifts
// at 6500: first's overall ratio 2.97 x 3.73 = 11.0781, 6500 x 28 / (11.0781
// x 336) = 182000 / 3722.24 = 48.90 mph, and into second 6500 x 7.7211 /
// 11.0781 = 4530.3 RPM, a drop of 1969.7. Each row likewise.
TEST(gear_chart, of_a_five_speed_worked_by_hand) {
  std::vector<real> gears = gears_of("2.97,2.07,1.43,1.00,0.84");
  auto rows = std::get<std::vector<gear_row>>(gear_chart({gears, 3.73, 28, 6500}));
  struct expected {
    const char *overall, *speed, *after, *drop;
  };
  const expected table[] = {
      {"11.0781", "48.90", "4530.3", "1969.7"}, {"7.7211", "70.15", "4490.3", "2009.7"},
      {"5.3339", "101.55", "4545.5", "1954.5"}, {"3.7300", "145.22", "5460.0", "1040.0"},
      {"3.1332", "172.88", "", ""},
  };
  ASSERT_EQ(rows.size(), std::size(table));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].gear, static_cast<int>(i + 1));
    EXPECT_EQ(rows[i].ratio, gears[i]);
    EXPECT_EQ(printed("%.4f", rows[i].overall_ratio), table[i].overall) << "gear " << i + 1;
    EXPECT_EQ(printed("%.2f", rows[i].speed_at_shift), table[i].speed) << "gear " << i + 1;
    EXPECT_EQ(rows[i].rpm_after_shift ? printed("%.1f", *rows[i].rpm_after_shift) : "", table[i].after);
    EXPECT_EQ(rows[i].rpm_drop ? printed("%.1f", *rows[i].rpm_drop) : "", table[i].drop);
  }
  // The shift pattern: first from a standstill, each later gear from where
  // the shift leaves it, at the road speed the last gear reached.
  EXPECT_EQ(rows[0].entry_rpm, 0);
  EXPECT_EQ(rows[0].entry_speed, 0);
  for (std::size_t i = 1; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].entry_rpm, *rows[i - 1].rpm_after_shift);
    EXPECT_EQ(printed("%.9f", rows[i].entry_speed), printed("%.9f", rows[i - 1].speed_at_shift));
  }
}

// A 5 % converter slip takes 5 % off each speed and leaves the RPMs:
// 48.90 x 0.95 = 46.45 mph in first.
TEST(gear_chart, slip_lowers_the_road_speed_only) {
  std::vector<real> gears = gears_of("2.97, 2.07 ,1.43");
  auto rows = std::get<std::vector<gear_row>>(gear_chart({gears, 3.73, 28, 6500, 5}));
  EXPECT_EQ(printed("%.2f", rows[0].speed_at_shift), "46.45");
  EXPECT_EQ(printed("%.1f", *rows[0].rpm_after_shift), "4530.3");
  EXPECT_EQ(printed("%.2f", road_speed_mph(6500, 28, 11.0781, 0)), "48.90");
}

// The shift pattern's lines as the compute function reports them: named 1st,
// 2nd, ..., each from where the shift into it leaves the engine (first from
// 0 mph, 0 RPM) to the shift.
TEST(gear_chart, reports_a_named_line_a_gear_for_the_chart) {
  struct points_sink final : result_sink {
    void text(std::string_view) override {}
    void figures(const figure_line&) override {}
    void headers(std::string_view) override {}
    void row(const figure_line&) override {}
    void refused(std::string_view) override {}
    void table_message(std::string_view) override {}
    void note(std::string_view) override {}
    void chart_point(std::string_view line, std::string_view unit, double x, double y) override {
      said += std::string(line) + " " + std::string(unit) + " " + printed("%.1f", real(x)) + " " +
              printed("%.1f", real(y)) + "\n";
    }
    std::string said;
  } out;
  const input_value in[] = {input_value(std::string_view("2.97,2.07,1.43")), input_value(std::string_view("3.73")),
                            input_value(std::string_view("28")), input_value(std::string_view("6500")),
                            input_value::left_out()};
  compute_gear_chart(in, out);
  EXPECT_EQ(out.said,
            "1st rpm 0.0 0.0\n1st rpm 48.9 6500.0\n2nd rpm 48.9 4530.3\n2nd rpm 70.2 6500.0\n"
            "3rd rpm 70.2 4490.3\n3rd rpm 101.6 6500.0\n");
  const std::pair<int, const char*> ordinals[] = {{4, "4th"}, {11, "11th"}, {12, "12th"}, {13, "13th"},
                                                  {21, "21st"}, {22, "22nd"}, {23, "23rd"}, {111, "111th"}};
  for (const auto& [n, name] : ordinals) EXPECT_EQ(ordinal(n), name);
}

TEST(gear_chart, refuses_a_list_that_is_not_of_positive_numbers) {
  const std::string not_a_list = "is not a list of numbers above 0 by commas (2.97,2.07,1.43,1.00,0.84)";
  for (std::string_view text : {"", "2.97,", ",2.97", "2.97,,2.07", "2.97,0", "2.97,-1", "2.97;2.07", "2.97,x",
                                "2.97,2psi", "1e400"}) {
    auto read = read_gears(text);
    ASSERT_TRUE(std::holds_alternative<refusal>(read)) << text;
    EXPECT_EQ(std::get<refusal>(read).input, "gears");
    EXPECT_EQ(std::get<refusal>(read).cause, not_a_list) << text;
  }
  EXPECT_EQ(gears_of("3.5").size(), 1u);
}

TEST(gear_chart, refusals_name_the_input) {
  std::vector<real> gears = gears_of("2.97,2.07");
  std::vector<real> zero_second = {2.97, 0};
  struct refused {
    gearing in;
    std::string_view input, cause;
  };
  const refused cases[] = {
      {{{}, 3.73, 28, 6500}, "gears", "is empty"},
      {{zero_second, 3.73, 28, 6500}, "gears", "has gear 2 not above 0"},
      {{gears, 0, 28, 6500}, "final-drive", "is not above 0"},
      {{gears, 3.73, 0, 6500}, "tire-diameter", "is not above 0"},
      {{gears, 3.73, 28, -1}, "shift-rpm", "is not above 0"},
      {{gears, 3.73, 28, 6500, 100}, "slip", "is outside 0 to 100 % (100 not included)"},
      {{gears, 3.73, 28, 6500, -1}, "slip", "is outside 0 to 100 % (100 not included)"},
  };
  for (const refused& c : cases) {
    auto out = gear_chart(c.in);
    ASSERT_TRUE(std::holds_alternative<refusal>(out)) << c.input;
    EXPECT_EQ(std::get<refusal>(out).input, c.input);
    EXPECT_EQ(std::get<refusal>(out).cause, c.cause) << c.input;
  }
}

}  // namespace
}  // namespace torvel::drivetrain
