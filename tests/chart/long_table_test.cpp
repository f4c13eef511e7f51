// Charts of long tables through torvel-calc: the SVG read back against the
// CSV rows of the same call (every point drawn is a row, in order, and every
// row lies within the line drawn about its column), and a 10,000,000-row
// chart within its memory.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "chart/drawn.h"
#include <torvel/chart/table_chart.h>
#include <torvel/kit/number_input.h>
#include <torvel/kit/range_table.h>
#include <torvel/catalogue/catalogue.h>

namespace torvel::charts {
namespace {

using testing::scratch_folder;
using testing::spot;

const calculation_description& named(std::string_view name) {
  for (const calculation_description* d : catalogue())
    if (d->name == name) return *d;
  throw std::runtime_error("no calculation " + std::string(name));
}

stored number(std::string_view text) {
  stored v;
  EXPECT_EQ(scan_whole_float(text, v), text.size()) << text;
  return v;
}

struct long_table {
  const char* name;
  // Each input as typed, the swept one as LOWEST:HIGHEST:STEP.
  std::vector<std::pair<std::string, std::string>> typed;
};

// The chart of the table drawn here, from the same inputs through the same
// sink, for the frame its figures were placed in.
frame drawn_here(const calculation_description& d, const long_table& t, const std::string& path) {
  std::vector<range> ranges;
  ranges.reserve(1);
  std::vector<input_value> values;
  std::vector<typed_input> inputs;
  for (const auto& [name, text] : t.typed) {
    inputs.push_back({name, text});
    std::size_t colon = text.find(':');
    if (colon == std::string::npos) {
      values.emplace_back(number(text));
      continue;
    }
    std::size_t second = text.find(':', colon + 1);
    ranges.emplace_back(number(text.substr(0, colon)), with_allowance(number(text.substr(colon + 1, second - colon - 1))),
                        number(text.substr(second + 1)));
    values.emplace_back(ranges.back());
  }
  struct quiet final : result_sink {
    void text(std::string_view) override {}
    void figures(const figure_line&) override {}
    void headers(std::string_view) override {}
    void row(const figure_line&) override {}
    void refused(std::string_view) override {}
    void table_message(std::string_view) override {}
    void note(std::string_view) override {}
  } nothing;
  chart_sink sink(d, ranges.front(), nothing);
  d.compute(values, sink);
  return write_chart(table_chart(d, {{inputs, sink.lines()}}), path);
}

std::string quoted(const std::vector<std::string>& args) {
  std::string command = TORVEL_CALC;
  for (const std::string& a : args) command += " '" + a + "'";
  return command;
}

std::vector<std::string> arguments(const long_table& t) {
  std::vector<std::string> args = {t.name};
  for (const auto& [name, value] : t.typed) args.insert(args.end(), {"--" + name, value});
  return args;
}

// A CSV record's fields; the first record is the header.
std::vector<std::vector<std::string>> csv_of(const std::string& text) {
  std::vector<std::vector<std::string>> records;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::vector<std::string> fields;
    std::istringstream cells(line);
    std::string cell;
    while (std::getline(cells, cell, ',')) fields.push_back(cell);
    records.push_back(fields);
  }
  return records;
}

int decimals_of(std::string_view format) { return std::stoi(std::string(format.substr(format.find('.') + 1))); }

// The hp-for-ET table from 0 (its first row refused, a gap) through a curve
// steep at first; the speeds at a gear ratio so small that from about
// 204,000 RPM on they are beyond single precision, left out to the end.
struct long_case {
  long_table table;
  int status;  // torvel-calc's: 1 when a row was refused or left out
};
const long_case long_tables[] = {
    {{"horsepower-over-et-range", {{"elapsed-time", "0:14:0.0001"}, {"weight", "3200"}}}, 1},
    {{"speeds-for-rpm-range", {{"rpm", "10:400000:1"}, {"gear-ratio", "5e-35"}, {"tire-diameter", "28"}}}, 1},
};

TEST(long_table_chart, svg_points_are_csv_rows_and_cover_every_row) {
  scratch_folder folder;
  for (const auto& [t, status] : long_tables) {
    SCOPED_TRACE(t.name);
    const calculation_description& d = named(t.name);
    std::string svg = folder.path("chart.svg"), csv = folder.path("table.csv");
    std::vector<std::string> args = arguments(t);
    args.insert(args.end(), {"--format", "csv", "--plot", svg});
    int ended = std::system((quoted(args) + " >" + csv + " 2>/dev/null").c_str());
    ASSERT_TRUE(WIFEXITED(ended));
    EXPECT_EQ(WEXITSTATUS(ended), status);
    auto drawn = testing::drawn_lines(testing::read_file(svg));
    frame f = drawn_here(d, t, folder.path("here.svg"));
    auto here = testing::drawn_lines(testing::read_file(folder.path("here.svg")));
    ASSERT_EQ(drawn.size(), here.size());
    for (auto& [colour, line] : here) EXPECT_EQ(drawn[colour].segments, line.segments);

    auto records = csv_of(testing::read_file(csv));
    ASSERT_GT(records.size(), 100000u);
    std::size_t x_column = 0;
    for (std::size_t c = 0; c < d.columns.size(); ++c)
      if (d.columns[c].name == d.inputs[*swept_input(d)].name) x_column = c;
    std::size_t line = 0;
    for (std::size_t c = 0; c < d.columns.size(); ++c) {
      if (c == x_column) continue;
      SCOPED_TRACE("column " + std::to_string(c));
      // The rows in the SVG's units (CSV holds no row left out).
      std::vector<spot> rows;
      for (std::size_t r = 1; r < records.size(); ++r) {
        double x = std::stod(records[r][x_column]);
        double y = std::stod(records[r][c]);
        rows.push_back({f.left + (x - f.x_lowest) / (f.x_highest - f.x_lowest) * f.width,
                        f.top + (f.y_highest - y) / (f.y_highest - f.y_lowest) * f.height});
      }
      // Half a unit of each column's last digit and half of cairo's step, in the SVG's units.
      double x_slack = 0.5 * std::pow(10.0, -decimals_of(d.columns[x_column].format)) /
                           (f.x_highest - f.x_lowest) * f.width + 1.0 / 512;
      double y_slack = 0.5 * std::pow(10.0, -decimals_of(d.columns[c].format)) /
                           (f.y_highest - f.y_lowest) * f.height + 1.0 / 512;
      std::vector<spot> points;
      for (const auto& [from, to] : drawn[line].segments) {
        if (points.empty() || !(points.back() == from)) points.push_back(from);
        points.push_back(to);
      }
      ASSERT_GT(points.size(), 100u);
      EXPECT_LT(points.size(), 4 * static_cast<std::size_t>(f.width) + 8);
      // Every point drawn is a row, in the rows' order.
      std::size_t r = 0;
      for (const spot& p : points) {
        while (r < rows.size() && !(std::fabs(rows[r].x - p.x) <= x_slack && std::fabs(rows[r].y - p.y) <= y_slack)) ++r;
        ASSERT_LT(r, rows.size()) << "a point drawn at " << p.x << "," << p.y << " is no row";
      }
      // Every row shown lies within the line drawn about its column: between
      // the lowest and highest point drawn within a column of it.
      std::size_t from = 0;
      for (const spot& row : rows) {
        while (from < points.size() && points[from].x < row.x - 1 - x_slack) ++from;
        double low = INFINITY, high = -INFINITY;
        for (std::size_t k = from; k < points.size() && points[k].x <= row.x + 1 + x_slack; ++k)
          low = std::min(low, points[k].y), high = std::max(high, points[k].y);
        ASSERT_TRUE(row.y >= low - y_slack && row.y <= high + y_slack)
            << "the row at " << row.x << "," << row.y << " lies outside the line drawn, " << low << " to " << high;
      }
      // The line ends where the rows end.
      EXPECT_NEAR(points.back().x, rows.back().x, x_slack);
      EXPECT_NEAR(points.front().x, rows.front().x, x_slack);
      ++line;
    }
  }
}

#if !defined(__SANITIZE_ADDRESS__)
// The peak resident size of torvel-calc and of the drawer it waits for (a
// wait gives the larger of the process's own and its children's).
TEST(long_table_chart, ten_million_rows_chart_within_64_mib_in_each_process) {
  scratch_folder folder;
  for (const char* extension : {".png", ".svg", ".pdf"}) {
    std::string path = folder.path(std::string("long") + extension);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      execl(TORVEL_CALC, TORVEL_CALC, "57", "--rpm", "1:10000000:1", "--gear-ratio", "3.73", "--tire-diameter", "28",
            "--format", "none", "--plot", path.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    struct rusage usage {};
    ASSERT_EQ(wait4(child, &status, 0, &usage), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << extension;
    EXPECT_LT(usage.ru_maxrss, 64 * 1024) << extension << ": peak " << usage.ru_maxrss << " KiB";
    EXPECT_GT(testing::read_file(path).size(), 1000u) << extension;
  }
}
#endif

}  // namespace
}  // namespace torvel::charts
