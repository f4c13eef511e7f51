// The legend of a chart of more than one line, read back from the PNG: above
// the plot, a bar in each line's colour with its text beside it; a chart of
// one line has none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <torvel/chart/chart.h>
#include "chart/drawn.h"

namespace torvel::charts {
namespace {

using testing::near;
using testing::pixel;

series straight(const std::string& name, double slope) {
  series s{name, "mph", {}};
  for (int rpm = 1000; rpm <= 7000; rpm += 500) s.points.push_back({static_cast<double>(rpm), rpm * slope});
  return s;
}

struct legend_case {
  const char* name;
  std::vector<setup> setups;
  std::size_t bars;  // the legend's entries
};

void PrintTo(const legend_case& c, std::ostream* os) { *os << c.name; }

const legend_case legend_cases[] = {
    {"one_line_has_none", {{"", {straight("speed", 0.02)}}}, 0},
    {"two_lines_of_one_table", {{"", {straight("speed", 0.02), straight("speed in top gear", 0.03)}}}, 2},
    {"three_set_ups_compared",
     {{"gear-ratio 3.08", {straight("speed", 0.025)}},
      {"gear-ratio 3.73", {straight("speed", 0.02)}},
      {"gear-ratio 4.10", {straight("speed", 0.018)}}},
     3},
};

// The longest run of pixels of one colour along a row, in the band above the plot.
struct run {
  int length = 0, row = 0, end = 0;  // `end`: the column just past it
};

run longest_run(cairo_surface_t* png, colour c, int width, int above) {
  run best;
  for (int y = 0; y < above; ++y) {
    int length = 0;
    for (int x = 0; x < width; ++x) {
      length = near(pixel(png, x, y), c, 40) ? length + 1 : 0;
      if (length > best.length) best = {length, y, x + 1};
    }
  }
  return best;
}

// Dark pixels, as the legend's text is drawn, in a box right of a bar.
int dark_pixels_after(cairo_surface_t* png, const run& bar, int width) {
  int dark = 0;
  for (int y = std::max(0, bar.row - 16); y < bar.row + 10; ++y)
    for (int x = bar.end + 4; x < std::min(width, bar.end + 80); ++x) {
      testing::rgb p = pixel(png, x, y);
      if (p.red < 90 && p.green < 90 && p.blue < 90) ++dark;
    }
  return dark;
}

class chart_legend : public ::testing::TestWithParam<legend_case> {
 protected:
  testing::scratch_folder folder;
};

TEST_P(chart_legend, a_bar_and_a_text_for_each_line) {
  const legend_case& c = GetParam();
  chart drawn{"Speeds for RPM", "tire-diameter 28", {"RPM", "rpm"}, c.setups};
  std::string path = folder.path("legend.png");
  frame f = write_chart(drawn, path);
  testing::image png = testing::read_png(path);
  ASSERT_EQ(cairo_surface_status(png.get()), CAIRO_STATUS_SUCCESS);
  int width = cairo_image_surface_get_width(png.get());
  int above = static_cast<int>(f.top) - 8;  // clear of a dot at the plot's top edge
  for (std::size_t i = 0; i < line_colours.size(); ++i) {
    run bar = longest_run(png.get(), line_colours[i], width, above);
    if (i >= c.bars) {
      EXPECT_LT(bar.length, 10) << "a legend bar in colour " << i << " of a chart of " << c.bars << " entries";
      continue;
    }
    // The bar is 40 units long; the PNG draws a unit as a pixel.
    EXPECT_GE(bar.length, 36) << "no legend bar in colour " << i;
    EXPECT_GT(dark_pixels_after(png.get(), bar, width), 30) << "no legend text after the bar in colour " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(charts, chart_legend, ::testing::ValuesIn(legend_cases),
                         [](const ::testing::TestParamInfo<legend_case>& row) { return row.param.name; });

}  // namespace
}  // namespace torvel::charts
