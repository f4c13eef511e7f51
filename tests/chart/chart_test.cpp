// Charts drawn into files and read back: the SVG's lines, the decoded PNG,
// the PDF's pages; ticks, gaps, single points and the errors.
#include <torvel/chart/chart.h>

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "chart/drawn.h"

namespace torvel::charts {
namespace {

using testing::drawn_line;
using testing::figures_at;
using testing::half_drawing_step;
using testing::scratch_folder;
using testing::spot;

// ---- Ticks --------------------------------------------------------------

struct tick_case {
  double lowest, highest;
  int most;
  std::vector<std::string> labels;
};

TEST(chart_ticks, round_numbers_that_take_in_the_figures) {
  const tick_case cases[] = {
      {0, 100, 10, {"0", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100"}},
      {1000, 7000, 10, {"1000", "2000", "3000", "4000", "5000", "6000", "7000"}},
      // A sweep's last x a rounding error above 2 adds no tick.
      {1, 2.0000002f, 10, {"1.0", "1.1", "1.2", "1.3", "1.4", "1.5", "1.6", "1.7", "1.8", "1.9", "2.0"}},
      {0, 99.999f, 10, {"0", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100"}},
      {12.3, 87.1, 8, {"10", "20", "30", "40", "50", "60", "70", "80", "90"}},
      {-3, 7, 10, {"-3", "-2", "-1", "0", "1", "2", "3", "4", "5", "6", "7"}},
      {-0.5, 0.5, 10, {"-0.5", "-0.4", "-0.3", "-0.2", "-0.1", "0.0", "0.1", "0.2", "0.3", "0.4", "0.5"}},
      {0.0012, 0.0047, 8, {"0.0010", "0.0015", "0.0020", "0.0025", "0.0030", "0.0035", "0.0040", "0.0045", "0.0050"}},
      {1.51, 1.88, 8, {"1.50", "1.55", "1.60", "1.65", "1.70", "1.75", "1.80", "1.85", "1.90"}},
      {230.2, 1780.4, 8, {"200", "400", "600", "800", "1000", "1200", "1400", "1600", "1800"}},
      // One value: a span of its own size around it.
      {3.75, 3.75, 8, {"2.5", "3.0", "3.5", "4.0", "4.5", "5.0"}},
      {0, 0, 8, {"-1.0", "-0.5", "0.0", "0.5", "1.0"}},
      {2e10, 9e10, 8, {"2e+10", "3e+10", "4e+10", "5e+10", "6e+10", "7e+10", "8e+10", "9e+10"}},
      {1.5e38, 3.4e38, 8, {"1.5e+38", "2.0e+38", "2.5e+38", "3.0e+38", "3.5e+38"}},
  };
  for (const tick_case& c : cases) {
    ticks t = choose_ticks(c.lowest, c.highest, c.most);
    std::vector<std::string> labels;
    for (double v : t.values) labels.push_back(tick_label(t, v));
    EXPECT_EQ(labels, c.labels) << c.lowest << " to " << c.highest;
    EXPECT_LE(t.values.size(), static_cast<std::size_t>(c.most) + 1);
    EXPECT_EQ(t.values.front(), t.lowest);
    EXPECT_EQ(t.values.back(), t.highest);
    // 1, 2 or 5 times a power of ten.
    double mantissa = t.step / std::pow(10.0, t.exponent);
    EXPECT_TRUE(std::fabs(mantissa - 1) < 1e-9 || std::fabs(mantissa - 2) < 1e-9 || std::fabs(mantissa - 5) < 1e-9)
        << t.step;
    // The figures are inside, give or take the part of a step that counts as on a tick.
    EXPECT_LE(t.lowest, c.lowest + t.step * 1e-3);
    EXPECT_GE(t.highest, c.highest - t.step * 1e-3);
  }
}

// ---- File names ---------------------------------------------------------

TEST(chart_formats, the_extension_chooses_in_any_case) {
  const std::pair<std::string, std::optional<format>> cases[] = {
      {"chart.png", format::png},    {"CHART.PNG", format::png},  {"a.b/chart.svg", format::svg},
      {"out/chart.Pdf", format::pdf}, {"chart.txt", std::nullopt}, {"chart", std::nullopt},
      {"chart.png.bak", std::nullopt}, {".png", std::nullopt},     {"dir.png/chart", std::nullopt},
      {"chart.", std::nullopt},       {"", std::nullopt},
  };
  for (const auto& [name, want] : cases) EXPECT_EQ(format_for(name), want) << name;
}

// ---- Set-ups ------------------------------------------------------------

TEST(chart_setups, shared_inputs_in_the_subtitle_and_the_rest_in_each_label) {
  struct setup_case {
    std::vector<std::vector<typed_input>> inputs;
    std::string subtitle;
    std::vector<std::string> labels;
  };
  const setup_case cases[] = {
      {{{{"rpm", "1000:7000:500"}, {"gear-ratio", "3.73"}, {"tire-diameter", "28"}}},
       "rpm 1000:7000:500, gear-ratio 3.73, tire-diameter 28",
       {""}},
      {{{{"gear-ratio", "3.73"}, {"tire-diameter", "28"}}, {{"gear-ratio", "4.10"}, {"tire-diameter", "28"}}},
       "tire-diameter 28",
       {"gear-ratio 3.73", "gear-ratio 4.10"}},
      // The same figure typed differently is a different input as typed.
      {{{{"gear-ratio", "4.1"}, {"tire-diameter", "28"}}, {{"gear-ratio", "4.10"}, {"tire-diameter", "30"}}},
       "",
       {"gear-ratio 4.1, tire-diameter 28", "gear-ratio 4.10, tire-diameter 30"}},
      {{{{"weight", "3200"}}, {{"weight", "3200"}}}, "weight 3200", {"set-up 1", "set-up 2"}},
  };
  for (const setup_case& c : cases) {
    setup_texts t = describe_setups(c.inputs);
    EXPECT_EQ(t.subtitle, c.subtitle);
    EXPECT_EQ(t.labels, c.labels);
  }
}

// ---- Drawing and reading back ------------------------------------------

// A table as torvel-calc hands it over: stored figures, and as CSV prints
// them with their digits.
struct table {
  std::vector<float> x;
  std::vector<std::optional<float>> y;
  int x_decimals, y_decimals;

  series as_series(const std::string& name, const std::string& unit) const {
    series s{name, unit, {}};
    for (std::size_t i = 0; i < x.size(); ++i)
      s.points.push_back({x[i], y[i] ? std::optional<double>(*y[i]) : std::nullopt});
    return s;
  }
};

std::string printed(double v, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, v);
  return text;
}

// A point read back from the drawing must give the printed figure: within
// half a unit of its last digit, and half of cairo's drawing step.
void expect_figures(spot drawn, std::size_t row, const table& t, spot tolerance) {
  double want_x = std::stod(printed(t.x[row], t.x_decimals));
  double want_y = std::stod(printed(*t.y[row], t.y_decimals));
  EXPECT_NEAR(drawn.x, want_x, 0.5 * std::pow(10.0, -t.x_decimals) + tolerance.x) << "row " << row;
  EXPECT_NEAR(drawn.y, want_y, 0.5 * std::pow(10.0, -t.y_decimals) + tolerance.y) << "row " << row;
}

// The drawn line is the table's own: a segment from each present row to the
// next present row, none across a left-out row, and a dot where a row stands
// alone or, in a short table, at every row.
void expect_line_is_table(const drawn_line& drawn, const table& t, const frame& f, bool right_axis = false) {
  spot tolerance = half_drawing_step(f, right_axis);
  std::vector<std::pair<std::size_t, std::size_t>> pairs;
  std::vector<std::size_t> dotted;
  std::size_t present = 0;
  for (std::size_t i = 0; i < t.x.size(); ++i) {
    if (!t.y[i]) continue;
    ++present;
    bool before = i > 0 && t.y[i - 1], after = i + 1 < t.x.size() && t.y[i + 1];
    if (after) pairs.push_back({i, i + 1});
    if (!before && !after) dotted.push_back(i);
  }
  if (present <= 40) {
    dotted.clear();
    for (std::size_t i = 0; i < t.x.size(); ++i)
      if (t.y[i]) dotted.push_back(i);
  }
  ASSERT_EQ(drawn.segments.size(), pairs.size());
  for (std::size_t k = 0; k < pairs.size(); ++k) {
    expect_figures(figures_at(f, drawn.segments[k].first, right_axis), pairs[k].first, t, tolerance);
    expect_figures(figures_at(f, drawn.segments[k].second, right_axis), pairs[k].second, t, tolerance);
  }
  ASSERT_EQ(drawn.dots.size(), dotted.size());
  for (std::size_t k = 0; k < dotted.size(); ++k)
    expect_figures(figures_at(f, drawn.dots[k], right_axis), dotted[k], t, tolerance);
}

// Horsepower over MPH, as a sweep makes it: x accumulated in single
// precision, a few rows left out, one of them standing alone between two.
table horsepower_table() {
  table t{{}, {}, 1, 2};
  float x = 60;
  for (int i = 0; i < 150; ++i) {
    t.x.push_back(x);
    float hp = static_cast<float>(std::pow(x / 234.0, 3) * 3200);
    t.y.push_back(hp);
    x += 0.7f;
  }
  for (int left_out : {0, 40, 41, 43, 100, 149}) t.y[left_out] = std::nullopt;
  return t;
}

// Figures on a straight line, which cairo would merge into one segment
// were they drawn as one path.
table straight_table() {
  table t{{}, {}, 0, 2};
  for (int rpm = 1000; rpm <= 7000; rpm += 100) {
    t.x.push_back(static_cast<float>(rpm));
    t.y.push_back(static_cast<float>(rpm) / 50.0f);
  }
  return t;
}

class drawn_chart : public ::testing::Test {
 protected:
  scratch_folder folder;
};

TEST_F(drawn_chart, svg_lines_read_back_are_the_rows_with_gaps) {
  table hp = horsepower_table(), straight = straight_table();
  // Both on one unit, so on one axis: put the straight line's x in the same span.
  for (float& v : straight.x) v = v / 100.0f + 50.0f;
  chart c{"Horsepower for MPH", "weight 3200", {"MPH", "mph"},
          {{"", {hp.as_series("required horsepower", "hp"), straight.as_series("straight", "hp")}}}};
  std::string path = folder.path("chart.svg");
  frame f = write_chart(c, path);
  auto lines = testing::drawn_lines(testing::read_file(path));
  ASSERT_EQ(lines.size(), 2u);
  expect_line_is_table(lines[0], hp, f);
  expect_line_is_table(lines[1], straight, f);
}

TEST_F(drawn_chart, a_second_unit_is_read_on_the_right_axis) {
  table ratio = straight_table(), stroke = straight_table();
  for (auto& y : stroke.y) y = *y / 1000.0f + 3.0f;
  stroke.y_decimals = 4;
  chart c{"Rod stroke ratio", "", {"rod length", "inches"},
          {{"", {ratio.as_series("ratio", ""), stroke.as_series("stroke", "inches")}}}};
  std::string path = folder.path("two-units.svg");
  frame f = write_chart(c, path);
  ASSERT_TRUE(f.right_lowest && f.right_highest);
  auto lines = testing::drawn_lines(testing::read_file(path));
  expect_line_is_table(lines[0], ratio, f);
  expect_line_is_table(lines[1], stroke, f, true);
}

TEST_F(drawn_chart, set_ups_compared_are_lines_of_their_own) {
  table low = straight_table(), high = straight_table();
  for (auto& y : high.y) y = *y * 1.1f;
  chart c{"Speeds for RPM", "tire-diameter 28", {"RPM", "rpm"},
          {{"gear-ratio 3.73", {low.as_series("speed", "mph")}}, {"gear-ratio 4.10", {high.as_series("speed", "mph")}}}};
  std::string path = folder.path("compare.svg");
  frame f = write_chart(c, path);
  auto lines = testing::drawn_lines(testing::read_file(path));
  ASSERT_EQ(lines.size(), 2u);
  expect_line_is_table(lines[0], low, f);
  expect_line_is_table(lines[1], high, f);
}

TEST_F(drawn_chart, a_table_of_one_row_is_one_dot_inside_the_plot) {
  table one{{5.5f}, {{123.25f}}, 1, 2};
  chart c{"One row", "", {"x", ""}, {{"", {one.as_series("y", "")}}}};
  for (const char* name : {"one.svg", "one.png"}) {
    std::string path = folder.path(name);
    frame f = write_chart(c, path);
    if (format_for(path) == format::svg) {
      auto lines = testing::drawn_lines(testing::read_file(path));
      ASSERT_EQ(lines.size(), 1u);
      expect_line_is_table(lines[0], one, f);
      spot at = lines[0].dots.at(0);
      EXPECT_GT(at.x, f.left + 1);
      EXPECT_LT(at.x, f.left + f.width - 1);
      EXPECT_GT(at.y, f.top + 1);
      EXPECT_LT(at.y, f.top + f.height - 1);
    } else {
      testing::image png = testing::read_png(path);
      ASSERT_EQ(cairo_surface_status(png.get()), CAIRO_STATUS_SUCCESS);
      int cx = static_cast<int>(f.left + (5.5 - f.x_lowest) / (f.x_highest - f.x_lowest) * f.width);
      int cy = static_cast<int>(f.top + (f.y_highest - 123.25) / (f.y_highest - f.y_lowest) * f.height);
      // A dot, not a speck: its colour a few pixels out from the centre too.
      for (auto [dx, dy] : {std::pair{0, 0}, {3, 0}, {-3, 0}, {0, 3}, {0, -3}})
        EXPECT_TRUE(testing::near(testing::pixel(png.get(), cx + dx, cy + dy), line_colours[0]))
            << dx << "," << dy;
    }
  }
}

TEST_F(drawn_chart, png_has_the_size_and_its_ink_where_the_figures_are) {
  table hp = horsepower_table();
  chart c{"Horsepower for MPH", "weight 3200", {"MPH", "mph"}, {{"", {hp.as_series("required horsepower", "hp")}}}};
  std::string path = folder.path("chart.png");
  frame f = write_chart(c, path);
  testing::image png = testing::read_png(path);
  ASSERT_EQ(cairo_surface_status(png.get()), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(png.get()), 1600);
  EXPECT_EQ(cairo_image_surface_get_height(png.get()), 1000);
  auto at = [&](double x, double y) {
    // The pixel the point falls in.
    return std::pair{static_cast<int>(std::floor(f.left + (x - f.x_lowest) / (f.x_highest - f.x_lowest) * f.width)),
                     static_cast<int>(std::floor(f.top + (f.y_highest - y) / (f.y_highest - f.y_lowest) * f.height))};
  };
  for (std::size_t i = 0; i < hp.x.size(); ++i) {
    if (!hp.y[i]) continue;
    auto [px, py] = at(hp.x[i], *hp.y[i]);
    EXPECT_TRUE(testing::near(testing::pixel(png.get(), px, py), line_colours[0])) << "row " << i;
  }
  // Across the gap of rows 40 and 41 the line is broken: no ink halfway
  // between rows 39 and 42.
  auto [gx, gy] = at((hp.x[39] + hp.x[42]) / 2.0, (*hp.y[39] + *hp.y[42]) / 2.0);
  EXPECT_FALSE(testing::near(testing::pixel(png.get(), gx, gy), line_colours[0], 60));
  // No ink of the line outside the plot area, below and to either side of it.
  int outside = 0;
  for (int y = static_cast<int>(f.top); y < 1000; ++y)
    for (int x = 0; x < 1600; ++x) {
      bool inside = x >= f.left - 6 && x <= f.left + f.width + 6 && y <= f.top + f.height + 6;
      if (!inside && testing::near(testing::pixel(png.get(), x, y), line_colours[0], 40)) ++outside;
    }
  EXPECT_EQ(outside, 0);
}

// A PNG passes over points that make no difference to its pixels, never a
// point that does: one row standing out of thousands still shows.
TEST_F(drawn_chart, png_of_a_dense_table_keeps_a_single_row_that_stands_out) {
  series dense{"y", "", {}};
  for (int i = 0; i < 20000; ++i) dense.points.push_back({i * 0.01, std::sin(i * 0.001)});
  dense.points[12345].y = 3.0;
  chart c{"Dense", "", {"x", ""}, {{"", {dense}}}};
  std::string path = folder.path("dense.png");
  frame f = write_chart(c, path);
  testing::image png = testing::read_png(path);
  ASSERT_EQ(cairo_surface_status(png.get()), CAIRO_STATUS_SUCCESS);
  int px = static_cast<int>(std::floor(f.left + (123.45 - f.x_lowest) / (f.x_highest - f.x_lowest) * f.width));
  int py = static_cast<int>(std::floor(f.top + (f.y_highest - 3.0) / (f.y_highest - f.y_lowest) * f.height));
  EXPECT_TRUE(testing::near(testing::pixel(png.get(), px, py + 1), line_colours[0], 40));
}

TEST_F(drawn_chart, pdf_is_one_landscape_a4_page) {
  table hp = horsepower_table();
  chart c{"Horsepower for MPH", "weight 3200", {"MPH", "mph"}, {{"", {hp.as_series("required horsepower", "hp")}}}};
  std::string path = folder.path("chart.pdf");
  write_chart(c, path);
  std::string info = testing::output_of("pdfinfo '" + path + "'");
  EXPECT_NE(info.find("\nPages:           1\n"), std::string::npos) << info;
  EXPECT_NE(info.find("Page size:       841.89 x 595.276 pts (A4)"), std::string::npos) << info;
  EXPECT_NE(info.find("Title:           Horsepower for MPH"), std::string::npos) << info;
}

TEST_F(drawn_chart, a_table_with_no_rows_to_draw_is_still_a_chart) {
  table none{{1, 2, 3}, {std::nullopt, std::nullopt, std::nullopt}, 0, 0};
  for (const chart& c : {chart{"Left out", "", {"x", ""}, {{"", {none.as_series("y", "")}}}},
                         chart{"Empty", "", {"x", ""}, {{"", {series{"y", "", {}}}}}}}) {
    std::string path = folder.path("none.svg");
    write_chart(c, path);
    EXPECT_TRUE(testing::drawn_lines(testing::read_file(path)).empty());
  }
}

// ---- Errors -------------------------------------------------------------

std::string error_of(const chart& c, const std::string& path) {
  try {
    write_chart(c, path);
  } catch (const chart_error& e) {
    return e.what();
  }
  return "no error";
}

TEST_F(drawn_chart, errors_name_the_file_and_the_cause_and_leave_no_partial_file) {
  chart plain{"T", "", {"x", ""}, {{"", {straight_table().as_series("y", "")}}}};
  std::filesystem::create_directory(folder.path("a-folder.png"));
  std::filesystem::create_symlink("/dev/full", folder.path("full.svg"));
  struct error_case {
    std::string path;
    std::string message;
  };
  const error_case cases[] = {
      {folder.path("chart.txt"), "cannot tell the chart's format from " + folder.path("chart.txt") +
                                     ": name the file .png, .svg or .pdf"},
      {folder.path("chart"), "cannot tell the chart's format from " + folder.path("chart") +
                                 ": name the file .png, .svg or .pdf"},
      {folder.path("no-folder/chart.png"),
       "cannot write the chart to " + folder.path("no-folder/chart.png") + ": No such file or directory"},
      {folder.path("a-folder.png"), "cannot write the chart to " + folder.path("a-folder.png") + ": Is a directory"},
      {folder.path("full.svg"), "cannot write the chart to " + folder.path("full.svg") + ": No space left on device"},
  };
  for (const error_case& c : cases) EXPECT_EQ(error_of(plain, c.path), c.message);
  EXPECT_FALSE(std::filesystem::exists(folder.path("chart.txt")));
  EXPECT_TRUE(std::filesystem::is_directory(folder.path("a-folder.png")));
  EXPECT_TRUE(std::filesystem::exists("/dev/full"));

  chart three_units{"T", "", {"x", ""},
                    {{"", {straight_table().as_series("a", "hp"), straight_table().as_series("b", "mph"),
                           straight_table().as_series("c", "")}}}};
  EXPECT_EQ(error_of(three_units, folder.path("units.png")),
            "a chart has room for two units, one on each side, and its lines have more: hp, mph and none");
  EXPECT_FALSE(std::filesystem::exists(folder.path("units.png")));
}

// A chart cut short by the file size limit is removed, not left half written.
TEST_F(drawn_chart, a_chart_cut_short_is_removed) {
  chart plain{"T", "", {"x", ""}, {{"", {horsepower_table().as_series("y", "")}}}};
  struct rlimit was;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &was), 0);
  auto old_handler = signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = was;
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string message = error_of(plain, folder.path("cut.png"));
  setrlimit(RLIMIT_FSIZE, &was);
  signal(SIGXFSZ, old_handler);
  EXPECT_EQ(message, "cannot write the chart to " + folder.path("cut.png") + ": File too large");
  EXPECT_FALSE(std::filesystem::exists(folder.path("cut.png")));
}

// A chart replaced whole keeps what stood at the path: the file's mode, and
// a symbolic link, which still names the file it named; a new file gets the
// mode the umask leaves.
TEST_F(drawn_chart, a_rewrite_keeps_the_files_mode_and_a_link) {
  chart plain{"T", "", {"x", ""}, {{"", {straight_table().as_series("y", "")}}}};
  auto mode_of = [](const std::string& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 07777;
  };
  std::string kept = folder.path("kept.svg"), made = folder.path("made.svg"), link = folder.path("link.svg");
  write_chart(plain, kept);
  ASSERT_EQ(::chmod(kept.c_str(), 0640), 0);
  std::filesystem::create_symlink("kept.svg", link);
  write_chart(plain, link);
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(mode_of(kept), 0640u);
  EXPECT_TRUE(testing::read_file(kept).ends_with("</svg>\n"));
  mode_t mask = ::umask(027);
  write_chart(plain, made);
  ::umask(mask);
  EXPECT_EQ(mode_of(made), 0640u);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(kept).parent_path()))
    names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"kept.svg", "link.svg", "made.svg"}));
}

}  // namespace
}  // namespace torvel::charts
