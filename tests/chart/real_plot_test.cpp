// torvel-calc --plot of the calculations in double precision, read back
// from the SVG: the gear chart's shift pattern and the dial-in over a range
// of today's temperature, each line where the figures worked by hand put it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "chart/drawn.h"

namespace torvel::charts {
namespace {

using testing::scratch_folder;
using testing::spot;

using testing::ran;
using testing::run_torvel_calc;

// The drawn line of colour `index` as its points, in the figures of the axes.
std::vector<spot> points_of(const std::map<std::size_t, testing::drawn_line>& drawn, std::size_t index,
                            const frame& f) {
  std::vector<spot> points;
  auto at = drawn.find(index);
  if (at == drawn.end()) return points;
  std::vector<spot> drawn_at;
  for (const auto& [from, to] : at->second.segments) {
    if (drawn_at.empty() || !(drawn_at.back() == from)) drawn_at.push_back(from);
    drawn_at.push_back(to);
  }
  for (spot p : drawn_at) points.push_back(testing::figures_at(f, p));
  return points;
}

// The frame the door's chart has: the same chart, titles and legend alike,
// drawn here from the figures worked by hand (the axes' ticks take in the
// same span).
frame frame_of(chart c, const scratch_folder& folder) { return write_chart(c, folder.path("here.svg")); }

// 2.97, 2.07, 1.43 with a 3.73 final drive, a 28 in tire, shifts at 6500:
// overall 11.0781, 7.7211, 5.3339; mph at the shift 6500 x 28 / (overall x
// 336) = 48.895, 70.154, 101.552; into second 6500 x 7.7211 / 11.0781 =
// 4530.3 RPM, into third 6500 x 1.43 / 2.07 = 4490.3. First starts at 0 mph
// and 0 RPM; each later gear where the shift into it leaves the engine.
TEST(real_plot, gear_chart_draws_a_line_a_gear_from_its_entry_to_the_shift) {
  scratch_folder folder;
  std::string svg = folder.path("gears.svg");
  ran r = run_torvel_calc({"gear-chart", "--gears", "2.97,2.07,1.43", "--final-drive", "3.73", "--tire-diameter", "28",
                       "--shift-rpm", "6500", "--plot", svg},
                      folder);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("Gear  Ratio"), std::string::npos) << "the rows are written beside the chart";
  const std::vector<std::vector<spot>> expected = {{{0, 0}, {48.895, 6500}},
                                                   {{48.895, 4530.3}, {70.154, 6500}},
                                                   {{70.154, 4490.3}, {101.552, 6500}}};
  chart here{"Gear chart: speed at each shift and the RPM it drops to",
             "gears 2.97,2.07,1.43, final-drive 3.73, tire-diameter 28, shift-rpm 6500", {"speed", "mph"}, {}};
  here.y_name = "engine speed";
  setup one;
  for (std::size_t g = 0; g < expected.size(); ++g) {
    series line{std::vector<std::string>{"1st", "2nd", "3rd"}[g], "rpm", {}};
    for (spot p : expected[g]) line.points.push_back({p.x, p.y});
    one.lines.push_back(line);
  }
  here.setups.push_back(one);
  frame f = frame_of(here, folder);
  auto drawn = testing::drawn_lines(testing::read_file(svg));
  ASSERT_EQ(drawn.size(), expected.size());
  for (std::size_t g = 0; g < expected.size(); ++g) {
    std::vector<spot> got = points_of(drawn, g, f);
    ASSERT_EQ(got.size(), 2u) << "gear " << g + 1;
    for (std::size_t i = 0; i < 2; ++i) {
      EXPECT_NEAR(got[i].x, expected[g][i].x, 0.05) << "gear " << g + 1;
      EXPECT_NEAR(got[i].y, expected[g][i].y, 1) << "gear " << g + 1;
    }
  }
}

// The worked day (docs/workbench.md): 10.000 s at 25 C, 990 hPa, dry, carried
// to 970 hPa, dry: 9.979 s at 50 F, 10.017 s at 60 F, 10.145 s at 95 F (35 C).
TEST(real_plot, dial_in_draws_predicted_et_over_todays_temperature) {
  scratch_folder folder;
  const std::vector<std::string> run = {"dial-in", "--et", "10", "--mph", "130", "--base-temperature", "25C",
                                        "--base-pressure", "990hPa", "--base-humidity", "0", "--pressure", "970hPa",
                                        "--humidity", "0", "--format", "none", "--plot"};
  std::string svg = folder.path("dial.svg");
  std::vector<std::string> args = run;
  args.insert(args.end(), {svg, "--temperature", "50F:100F:5F"});
  ran r = run_torvel_calc(args, folder);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  chart here{"Dial-in: a run's ET and MPH carried to today's air",
             "et 10, mph 130, base-temperature 25C, base-pressure 990hPa, base-humidity 0, pressure 970hPa, "
             "humidity 0",
             {"temperature", "F"},
             {}};
  here.y_name = "predicted-et";
  here.setups.push_back({"", {{"predicted-et", "s", {{50, 9.9786}, {100, 10.1631}}}}});
  frame f = frame_of(here, folder);
  auto drawn = testing::drawn_lines(testing::read_file(svg));
  ASSERT_EQ(drawn.size(), 1u);
  std::vector<spot> got = points_of(drawn, 0, f);
  ASSERT_EQ(got.size(), 11u);
  const std::pair<std::size_t, spot> worked[] = {{0, {50, 9.979}}, {2, {60, 10.017}}, {9, {95, 10.145}}};
  for (const auto& [i, p] : worked) {
    EXPECT_NEAR(got[i].x, p.x, 0.01) << i;
    EXPECT_NEAR(got[i].y, p.y, 0.0006) << i;
  }

  // One temperature is no range: nothing drawn, said in one line, status 1.
  args = run;
  args.insert(args.end(), {folder.path("one.svg"), "--temperature", "95F"});
  ran one = run_torvel_calc(args, folder);
  EXPECT_EQ(one.status, 1);
  EXPECT_EQ(one.err, "torvel-calc: no chart written to " + folder.path("one.svg") +
                         ": dial-in draws its chart over a range of --temperature (LOWEST:HIGHEST:STEP)\n");
  EXPECT_FALSE(std::filesystem::exists(folder.path("one.svg")));
}

}  // namespace
}  // namespace torvel::charts
