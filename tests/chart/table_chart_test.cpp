// Every range table as a chart: the points are the rows' own stored figures,
// left-out rows are gaps, and the chart of each renders in every format.
#include <torvel/chart/table_chart.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "chart/drawn.h"
#include <torvel/geometry/rod_ratios.h>
#include <torvel/induction/airflow_tables.h>
#include <torvel/kit/range_table.h>
#include <torvel/vehicle/quarter_mile.h>
#include <torvel/vehicle/speed_tables.h>

namespace torvel::charts {
namespace {

// What the rows' writer was handed: each row's figures, or none for a row
// left out (or a message ending the table).
class rows_sink final : public result_sink {
 public:
  void text(std::string_view) override {}
  void figures(const figure_line&) override {}
  // Marks where the table begins, so that table_message can tell a left-out row from a message
  // that comes before the headers.
  void headers(std::string_view) override { started = true; }
  void row(const figure_line& line) override {
    // Copied out as plain floats, unrounded, so the tests can compare them exactly with the
    // chart's points.
    std::vector<float> figures;
    for (stored v : line.values()) figures.push_back(v.value());
    rows.push_back(figures);
  }
  void refused(std::string_view) override { refused_any = true; }
  void table_message(std::string_view) override {
    // The empty row keeps the place of the one left out: rows[r] and points[r] then speak of the
    // same step of the sweep.
    if (started) rows.push_back({});
  }
  void note(std::string_view) override {}

  bool started = false, refused_any = false;
  std::vector<std::vector<float>> rows;
};

struct table_case {
  const calculation_description* described;
  // LOWEST, HIGHEST, step, then the other inputs in order, as typed.
  float lowest, highest, step;
  // Without the swept input: compute() hands these out in turn to the inputs that are not the
  // range, wherever the range stands among them.
  std::vector<float> others;
  std::size_t x_column;  // the column that prints the swept value
};

// The order matters: the test of the gaps picks cases[6] and cases[9] by index, so a case put in
// before them moves those numbers.
const table_case cases[] = {
    {&geometry::rod_stroke_ratio_range_calc, 5.5f, 6.5f, 0.1f, {3.48f}, 2},
    {&geometry::needed_rod_length_range_calc, 1.5f, 2.0f, 0.05f, {3.48f}, 2},
    {&induction::airflow_over_size_range_calc, 300, 500, 10, {8, 1.2f}, 2},
    {&induction::horsepower_over_airflow_range_calc, 300, 900, 25, {350, 8}, 0},
    {&induction::airflow_at_new_depression_calc, 300, 900, 50, {28, 10}, 0},
    {&vehicle::horsepower_over_mph_range_calc, 90, 150, 0.5f, {3200}, 1},
    // Its row at 0 is refused: a gap.
    {&vehicle::horsepower_over_et_range_calc, 0, 14, 0.5f, {3200}, 1},
    {&vehicle::speeds_for_rpm_range_calc, 1000, 7000, 500, {3.73f, 28}, 1},
    // From 0 both columns print 0 in the first row.
    {&vehicle::rpms_for_mph_range_calc, 0, 150, 10, {3.73f, 28}, 0},
    // Speeds beyond single precision from 50 RPM on: rows left out.
    {&vehicle::speeds_for_rpm_range_calc, 10, 100, 10, {1e-38f, 28}, 1},
};

// One run of a table seen from both sides: the rows passed on to the writer, and the lines the
// chart sink gathered from them.
struct computed {
  rows_sink rows;
  std::vector<series> lines;
  bool nothing = true;
};

// The table through a chart sink, as torvel-calc computes it for --plot.
void compute(const table_case& c, computed& out) {
  range swept(c.lowest, with_allowance(c.highest), c.step);
  std::vector<input_value> in;
  std::size_t k = 0;
  // k moves on only for an input that is not the range; at() throws if a case lists too few
  // figures.
  for (const input_description& input : c.described->inputs)
    in.push_back(input.kind == input_kind::range ? input_value(swept) : input_value(stored(c.others.at(k++))));
  // The sink stands in front of out.rows, so a single computation fills both the rows and the
  // lines; the lines are read only once it has ended.
  chart_sink sink(*c.described, swept, out.rows);
  c.described->compute(in, sink);
  out.lines = sink.lines();
  out.nothing = sink.nothing_to_chart();
}

// The digits after the point: "%3.2f" leaves "2f", of which stoi reads 2. The format must have a
// point; without one find gives npos, npos + 1 wraps to 0, and stoi throws on a text that begins
// with a percent sign.
int decimals_of(std::string_view format) { return std::stoi(std::string(format.substr(format.find('.') + 1))); }

TEST(table_charts, lines_hold_the_rows_figures_with_gaps) {
  for (const table_case& c : cases) {
    SCOPED_TRACE(std::string(c.described->name));
    computed t;
    compute(c, t);
    ASSERT_FALSE(t.nothing);
    std::size_t columns = c.described->columns.size();
    ASSERT_EQ(t.lines.size(), columns - 1);
    std::size_t line = 0;
    for (std::size_t col = 0; col < columns; ++col) {
      if (col == c.x_column) continue;
      const series& s = t.lines[line++];
      EXPECT_EQ(s.name, c.described->columns[col].name);
      EXPECT_EQ(s.unit, c.described->columns[col].unit);
      ASSERT_EQ(s.points.size(), t.rows.rows.size());
      for (std::size_t r = 0; r < s.points.size(); ++r) {
        const std::vector<float>& row = t.rows.rows[r];
        // An empty row holds no figures to compare, and indexing it would run past its end; the
        // point must be there, without a y.
        if (row.empty()) {
          EXPECT_FALSE(s.points[r].y) << "row " << r;
          continue;
        }
        EXPECT_EQ(s.points[r].x, row[c.x_column]) << "row " << r;
        ASSERT_TRUE(s.points[r].y) << "row " << r;
        // Equal to the last bit, with no tolerance: a line holds the stored figure, not the one
        // rounded for print.
        EXPECT_EQ(*s.points[r].y, row[col]) << "row " << r;
      }
    }
  }
}

TEST(table_charts, the_gaps_are_where_the_table_leaves_rows_out) {
  computed et, beyond;
  compute(cases[6], et);
  compute(cases[9], beyond);
  ASSERT_FALSE(et.lines.at(0).points.empty());
  EXPECT_EQ(et.lines[0].points[0].x, 0.0);
  EXPECT_FALSE(et.lines[0].points[0].y);
  EXPECT_TRUE(et.lines[0].points[1].y);
  const std::vector<point>& speeds = beyond.lines.at(0).points;
  ASSERT_EQ(speeds.size(), 10u);
  for (std::size_t r = 0; r < speeds.size(); ++r) {
    // Speed is RPM x 28 / (1e-38 x 336): about 3.33e38 at 40 RPM, under a float's largest 3.40e38,
    // but 4.17e38 at 50. So the first four rows stand and the other six are gaps.
    EXPECT_EQ(speeds[r].y.has_value(), r < 4) << r;
    // A gap keeps its x: r = 4 is still 50 RPM.
    EXPECT_EQ(speeds[r].x, 10.0 * static_cast<double>(r + 1)) << r;
  }
}

TEST(table_charts, a_refused_calculation_or_a_refused_step_has_nothing_to_chart) {
  // The first has 0 among its other inputs, the second sound inputs but a step of 0.
  for (const table_case& c : {table_case{&vehicle::speeds_for_rpm_range_calc, 1000, 7000, 500, {0, 28}, 1},
                              table_case{&vehicle::speeds_for_rpm_range_calc, 1000, 7000, 0, {3.73f, 28}, 1}}) {
    computed t;
    compute(c, t);
    EXPECT_TRUE(t.nothing);
  }
}

// Every range table, drawn in every format, with its SVG read back equal to
// the figures as printed.
TEST(table_charts, every_range_table_renders_and_reads_back_as_printed) {
  testing::scratch_folder folder;
  for (const table_case& c : cases) {
    SCOPED_TRACE(std::string(c.described->name));
    computed t;
    compute(c, t);
    std::vector<typed_input> typed;
    std::size_t k = 0;
    for (const input_description& input : c.described->inputs) {
      char text[64];
      if (input.kind == input_kind::range)
        std::snprintf(text, sizeof text, "%g:%g:%g", c.lowest, c.highest, c.step);
      else
        std::snprintf(text, sizeof text, "%g", c.others.at(k++));
      typed.push_back({std::string(input.name), text});
    }
    chart drawing = table_chart(*c.described, {{typed, t.lines}});
    EXPECT_EQ(drawing.title, c.described->title);
    for (const char* extension : {".png", ".pdf", ".svg"}) {
      std::string path = folder.path(std::string(c.described->name) + extension);
      // The frame returned is what turns drawn positions back into the axes' figures further down.
      frame f = write_chart(drawing, path);
      if (std::string(extension) != ".svg") {
        EXPECT_GT(testing::read_file(path).size(), 1000u) << path;
        continue;
      }
      auto drawn = testing::drawn_lines(testing::read_file(path));
      std::string first_unit = drawing.setups[0].lines[0].unit;
      std::size_t line = 0;
      for (std::size_t col = 0; col < c.described->columns.size(); ++col) {
        if (col == c.x_column) continue;
        // A line whose unit differs from the first line's is read against the right-hand axis.
        bool right = drawing.setups[0].lines[line].unit != first_unit;
        testing::spot half = testing::half_drawing_step(f, right);
        int x_decimals = decimals_of(c.described->columns[c.x_column].format);
        int y_decimals = decimals_of(c.described->columns[col].format);
        // Every row shown, in order, as a segment's end or a dot.
        std::vector<testing::spot> points;
        for (const auto& [from, to] : drawn[line].segments) {
          // Neighbouring segments share an end, which counts once: A-B, B-C gives A, B, C. After a
          // gap the next segment starts elsewhere, so its start is added too.
          if (points.empty() || !(points.back() == from)) points.push_back(from);
          points.push_back(to);
        }
        if (drawn[line].segments.empty())
          for (const testing::spot& d : drawn[line].dots) points.push_back(d);
        std::size_t p = 0;
        for (const std::vector<float>& row : t.rows.rows) {
          // A gap draws nothing, so p stays where it is and the next shown row takes the next
          // point.
          if (row.empty()) continue;
          ASSERT_LT(p, points.size());
          testing::spot back = testing::figures_at(f, points[p++], right);
          char want_x[64], want_y[64];
          std::snprintf(want_x, sizeof want_x, "%.*f", x_decimals, row[c.x_column]);
          std::snprintf(want_y, sizeof want_y, "%.*f", y_decimals, row[col]);
          // Two roundings are allowed for: half a unit of the last printed decimal (0.005 for two
          // decimals), as the chart draws the unrounded figure, and half a step of the drawing's
          // own coordinates.
          EXPECT_NEAR(back.x, std::stod(want_x), 0.5 * std::pow(10.0, -x_decimals) + half.x);
          EXPECT_NEAR(back.y, std::stod(want_y), 0.5 * std::pow(10.0, -y_decimals) + half.y);
        }
        // No point may be left over, such as one drawn where a row was left out.
        EXPECT_EQ(p, points.size());
        ++line;
      }
    }
  }
}

}  // namespace
}  // namespace torvel::charts
