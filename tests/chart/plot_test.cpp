// torvel-calc --plot end to end: the SVG's lines read back equal the CSV
// rows of the same call, every range table charts in every format, set-ups
// compared are lines of their own, and the errors in one table.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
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

using testing::ran;
using testing::run_torvel_calc;

// Inputs for every calculation with a range input, as typed.
const std::map<std::string, std::vector<std::pair<std::string, std::string>>> samples = {
    {"rod-stroke-ratio-range", {{"rod-length", "5.5:6.5:0.05"}, {"stroke", "3.48"}}},
    {"needed-rod-length-range", {{"rod-stroke-ratio", "1.5:2:0.01"}, {"stroke", "3.48"}}},
    {"airflow-over-size-range", {{"engine-size", "250:500:2.5"}, {"cylinders", "8"}, {"horsepower-per-ci", "1.2"}}},
    {"horsepower-over-airflow-range", {{"engine-size", "350"}, {"flow", "300:900:5"}, {"cylinders", "8"}}},
    {"airflow-at-new-depression", {{"flow", "300:900:10"}, {"old-depression", "28"}, {"new-depression", "10"}}},
    {"horsepower-over-mph-range", {{"mph", "90:150:0.5"}, {"weight", "3200"}}},
    {"horsepower-over-et-range", {{"elapsed-time", "9:14:0.05"}, {"weight", "3200"}}},
    {"speeds-for-rpm-range", {{"rpm", "1000:7000:50"}, {"gear-ratio", "3.73"}, {"tire-diameter", "28"}}},
    {"rpms-for-mph-range", {{"mph", "10:150:1"}, {"gear-ratio", "3.73"}, {"tire-diameter", "28"}}},
};

// The charted calculations are picked by whether swept_input finds a range input, so a range table
// added to the catalogue joins these tests by itself and then needs an entry in samples.
std::vector<const calculation_description*> range_tables() {
  std::vector<const calculation_description*> found;
  for (const calculation_description* d : catalogue())
    if (swept_input(*d)) found.push_back(d);
  return found;
}

// The sample's inputs become a command line, for example speeds-for-rpm-range --rpm 1000:7000:50
// --gear-ratio 3.73 --tire-diameter 28. A calculation without a sample makes at() throw, which
// fails the test that asked.
std::vector<std::string> arguments(const calculation_description& d) {
  std::vector<std::string> args = {std::string(d.name)};
  for (const auto& [name, value] : samples.at(std::string(d.name))) {
    args.push_back("--" + name);
    args.push_back(value);
  }
  return args;
}

// The scan must consume the whole text: a sample with characters left over fails the test here
// rather than being computed from its leading part.
stored number(std::string_view text) {
  stored v;
  EXPECT_EQ(scan_whole_float(text, v), text.size()) << text;
  return v;
}

// The same chart drawn here, for where its figures land: the table computed
// through the same sink from the same inputs.
frame frame_here(const calculation_description& d, const std::string& path) {
  const auto& typed = samples.at(std::string(d.name));
  std::vector<range> ranges;
  // Room for the one range each sample has. A second emplace_back would reallocate the vector and
  // invalidate references to the first range.
  ranges.reserve(1);
  std::vector<input_value> values;
  std::vector<typed_input> inputs;
  for (const auto& [name, text] : typed) {
    inputs.push_back({name, text});
    // A text without a colon is a fixed input; one with colons is the swept input.
    std::size_t colon = text.find(':');
    if (colon == std::string::npos) {
      values.emplace_back(number(text));
      continue;
    }
    // For "1000:7000:50" the colons are at 4 and 9, so the pieces are "1000", the four characters
    // from 5, "7000", and the rest from 10, "50". Only the highest value goes through
    // with_allowance.
    std::size_t second = text.find(':', colon + 1);
    ranges.emplace_back(number(text.substr(0, colon)),
                        with_allowance(number(text.substr(colon + 1, second - colon - 1))),
                        number(text.substr(second + 1)));
    values.emplace_back(ranges.back());
  }
  // The chart sink is built around another sink. This one drops whatever it is given, since only
  // the lines collected for the chart matter here.
  struct quiet final : result_sink {
    void text(std::string_view) override {}
    void figures(const figure_line&) override {}
    void headers(std::string_view) override {}
    void row(const figure_line&) override {}
    void refused(std::string_view) override {}
    void table_message(std::string_view) override {}
    void note(std::string_view) override {}
  } nothing;
  // The order matters: compute fills the sink, and only then does lines() hold the table to draw.
  // write_chart both writes the file at path, which the caller reads back, and returns the frame
  // that turns drawn positions into figures.
  chart_sink sink(d, ranges.front(), nothing);
  d.compute(values, sink);
  return write_chart(table_chart(d, {{inputs, sink.lines()}}), path);
}

// Splits at every comma with no regard for quotes, which suits plain figures and headers such as
// "speed (MPH)". The first record is the header, so callers start their rows at 1.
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

// Reads the digits after the point of a printf-style format: "%.2f" leaves "2f", from which stoi
// takes 2. The format must have a digit there, or stoi throws.
int decimals_of(std::string_view format) { return std::stoi(std::string(format.substr(format.find('.') + 1))); }

// One call writes both the CSV and the SVG, so both show the same table. The chart is then drawn
// again in this process to learn its frame, and each line's points are turned back into figures
// and held against the CSV column they came from.
TEST(plot, svg_lines_read_back_are_the_csv_rows_of_the_same_call) {
  scratch_folder folder;
  for (const calculation_description* d : range_tables()) {
    SCOPED_TRACE(std::string(d->name));
    std::string svg = folder.path("chart.svg");
    std::vector<std::string> args = arguments(*d);
    args.insert(args.end(), {"--format", "csv", "--plot", svg});
    ran r = run_torvel_calc(args, folder);
    ASSERT_EQ(r.status, 0) << r.err;
    auto drawn = testing::drawn_lines(testing::read_file(svg));
    frame f = frame_here(*d, folder.path("here.svg"));
    // Drawn here from the same inputs, point for point the same.
    auto here = testing::drawn_lines(testing::read_file(folder.path("here.svg")));
    ASSERT_EQ(drawn.size(), here.size());
    for (auto& [colour, line] : here) EXPECT_EQ(drawn[colour].segments, line.segments);

    auto records = csv_of(r.out);
    // A header and at least two rows, the fewest that make a line segment.
    ASSERT_GT(records.size(), 2u);
    std::size_t columns = d->columns.size();
    // The x column: the one whose figures are the swept input's.
    std::size_t x_column = columns;
    for (std::size_t c = 0; c < columns && x_column == columns; ++c)
      if (d->columns[c].name == d->inputs[*swept_input(*d)].name) x_column = c;
    // When no column bears the swept input's name, the first column is taken as the x axis.
    if (x_column == columns) x_column = 0;
    std::string first_unit;
    std::size_t line = 0;
    for (std::size_t c = 0; c < columns; ++c) {
      if (c == x_column) continue;
      // The first column drawn sets the left axis's unit. The test on line keeps a later column
      // from setting it when the first one's unit is empty.
      if (first_unit.empty() && line == 0) first_unit = std::string(d->columns[c].unit);
      // A column in another unit than the first is read against the right axis, whose scale
      // differs, so both the drawing step and the conversion back need to know the side.
      bool right = std::string(d->columns[c].unit) != first_unit;
      spot half = testing::half_drawing_step(f, right);
      std::vector<spot> points;
      // Joins segments into points: A-B and B-C give A, B, C, because a start equal to the last
      // end is not added again. After a gap the start differs and is added as well.
      for (const auto& [from, to] : drawn[line].segments) {
        if (points.empty() || !(points.back() == from)) points.push_back(from);
        points.push_back(to);
      }
      // One point for each row, the header not counted. It is an assertion because the loop below
      // indexes points by row.
      ASSERT_EQ(points.size(), records.size() - 1) << "column " << c;
      // The CSV figure is rounded to its column's format, so it may be off by half its last digit:
      // 0.005 with two decimals. The SVG's coordinates are rounded too, hence half a drawing step
      // is added in the comparison.
      double x_unit = 0.5 * std::pow(10.0, -decimals_of(d->columns[x_column].format));
      double y_unit = 0.5 * std::pow(10.0, -decimals_of(d->columns[c].format));
      for (std::size_t row = 1; row < records.size(); ++row) {
        spot back = testing::figures_at(f, points[row - 1], right);
        EXPECT_NEAR(back.x, std::stod(records[row][x_column]), x_unit + half.x) << "row " << row;
        EXPECT_NEAR(back.y, std::stod(records[row][c]), y_unit + half.y) << "row " << row;
      }
      // Counts drawn columns only, so the x column, skipped above, does not shift the match
      // between columns and lines.
      ++line;
    }
  }
}

// Equal counts, together with the lookup in arguments, mean that samples has an entry for each
// range table and none left over. With --format none both streams must stay empty, so a warning
// fails the test too.
TEST(plot, every_range_table_charts_in_every_format) {
  scratch_folder folder;
  std::vector<const calculation_description*> tables = range_tables();
  EXPECT_EQ(tables.size(), samples.size());
  for (const calculation_description* d : tables) {
    for (const char* extension : {".png", ".svg", ".pdf"}) {
      std::string path = folder.path(std::string(d->name) + extension);
      std::vector<std::string> args = arguments(*d);
      args.insert(args.end(), {"--format", "none", "--plot", path});
      ran r = run_torvel_calc(args, folder);
      EXPECT_EQ(r.status, 0) << d->name << extension << ": " << r.err;
      EXPECT_EQ(r.out, "") << d->name << extension;
      EXPECT_EQ(r.err, "") << d->name << extension;
      if (std::string(extension) == ".png") {
        testing::image png = testing::read_png(path);
        ASSERT_EQ(cairo_surface_status(png.get()), CAIRO_STATUS_SUCCESS) << path;
        EXPECT_EQ(cairo_image_surface_get_width(png.get()), 1600);
        EXPECT_EQ(cairo_image_surface_get_height(png.get()), 1000);
      } else if (std::string(extension) == ".pdf") {
        // Needs the pdfinfo tool. The line breaks around the text make it match a whole line, so a
        // count such as 10 pages cannot pass.
        EXPECT_NE(testing::output_of("pdfinfo '" + path + "'").find("\nPages:           1\n"), std::string::npos);
      } else {
        EXPECT_FALSE(testing::drawn_lines(testing::read_file(path)).empty()) << path;
      }
    }
  }
}

// The text rows go to standard output as without --plot.
TEST(plot, the_rows_are_written_beside_the_chart) {
  scratch_folder folder;
  std::vector<std::string> args = {"speeds-for-rpm-range", "--rpm", "1000:3000:1000", "--gear-ratio", "3.73",
                                   "--tire-diameter", "28"};
  ran plain = run_torvel_calc(args, folder);
  // Only --plot is added, with no --format, so the comparison shows that asking for a chart does
  // not change the default output.
  args.insert(args.end(), {"--plot", folder.path("c.png")});
  ran plotted = run_torvel_calc(args, folder);
  EXPECT_EQ(plotted.status, 0);
  EXPECT_EQ(plotted.out, plain.out);
  EXPECT_EQ(plotted.err, "");
}

TEST(plot, set_ups_compared_are_lines_of_their_own) {
  scratch_folder folder;
  std::string svg = folder.path("compare.svg");
  // Each --compare starts from the set-up before it, so the third has both the 4.10 gear and the
  // 30 inch tire, as the list below spells out. Without --format no rows are written.
  ran r = run_torvel_calc({"speeds-for-rpm-range", "--rpm", "1000:7000:500", "--gear-ratio", "3.73", "--tire-diameter",
                       "28", "--compare", "--gear-ratio", "4.10", "--compare", "--tire-diameter", "30", "--plot", svg},
                      folder);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  auto drawn = testing::drawn_lines(testing::read_file(svg));
  ASSERT_EQ(drawn.size(), 3u);
  // Each set-up's line is its own table's: the one a single call draws.
  const std::vector<std::vector<std::string>> alone = {
      {"--gear-ratio", "3.73", "--tire-diameter", "28"},
      {"--gear-ratio", "4.10", "--tire-diameter", "28"},
      {"--gear-ratio", "4.10", "--tire-diameter", "30"},
  };
  std::vector<std::vector<float>> speeds;
  for (const auto& inputs : alone) {
    std::vector<std::string> args = {"speeds-for-rpm-range", "--rpm", "1000:7000:500", "--format", "csv"};
    args.insert(args.end(), inputs.begin(), inputs.end());
    auto records = csv_of(run_torvel_calc(args, folder).out);
    speeds.emplace_back();
    // Column 0 is the speed and column 1 the RPM; row 0 is the header.
    for (std::size_t row = 1; row < records.size(); ++row) speeds.back().push_back(std::stof(records[row][0]));
  }
  // The fastest set-up is the highest line at every RPM.
  for (std::size_t k = 0; k < drawn[0].segments.size(); ++k) {
    // SVG y grows downwards, so the faster set-up has the smaller y. At 1000 RPM the speeds are
    // about 22.3 MPH with 3.73, 20.3 with 4.10, and 21.8 with 4.10 and the taller tire.
    EXPECT_LT(drawn[0].segments[k].first.y, drawn[1].segments[k].first.y);  // 3.73 faster than 4.10
    EXPECT_LT(drawn[2].segments[k].first.y, drawn[1].segments[k].first.y);  // taller tire faster
  }
  // A line without gaps has one segment fewer than rows: 1000:7000:500 gives 13 rows and 12
  // segments.
  for (std::size_t s = 0; s < speeds.size(); ++s) EXPECT_EQ(drawn[s].segments.size() + 1, speeds[s].size());
}

TEST(plot, errors_in_one_table) {
  scratch_folder folder;
  const std::vector<std::string> speeds = {"speeds-for-rpm-range", "--rpm", "1000:7000:500", "--gear-ratio", "3.73",
                                           "--tire-diameter", "28"};
  // Copies the accepted command and appends to it, so speeds stays unchanged from case to case.
  auto with = [&](std::vector<std::string> more) {
    std::vector<std::string> args = speeds;
    args.insert(args.end(), more.begin(), more.end());
    return args;
  };
  // Status 2 goes with a command line that is refused, 1 with a run that failed at its table or at
  // writing the chart. The whole of standard error is compared, so an extra line fails the case.
  struct error_case {
    std::vector<std::string> args;
    int status;
    std::string err;
  };
  // The folder no-folder is never created, which is what makes writing the second chart fail.
  std::string txt = folder.path("chart.txt"), missing = folder.path("no-folder/chart.png");
  const error_case cases[] = {
      {with({"--plot", txt}), 2,
       "torvel-calc: --plot: cannot tell the chart's format from " + txt + ": name the file .png, .svg or .pdf\n"},
      {with({"--plot", ""}), 2, "torvel-calc: --plot: the value is empty\n"},
      {{"cubic-inches", "--bore", "4", "--stroke", "3.48", "--cylinders", "8", "--plot", folder.path("c.png")}, 2,
       "torvel-calc: --plot: cubic-inches sweeps no range, so it has no table to chart\n"},
      {with({"--compare", "--gear-ratio", "4.10"}), 2,
       "torvel-calc: --compare: set-ups are compared on a chart or as records: give --plot FILE or --format csv, "
       "tsv or json\n"},
      {with({"--format", "text", "--compare", "--gear-ratio", "4.10", "--plot", folder.path("c.png")}), 2,
       "torvel-calc: --compare: the set-ups' rows are written as records: --format csv, tsv or json\n"},
      {with({"--format", "none", "--plot", missing}), 1,
       "torvel-calc: cannot write the chart to " + missing + ": No such file or directory\n"},
      {{"speeds-for-rpm-range", "--rpm", "1000:7000:500", "--gear-ratio", "0", "--tire-diameter", "28", "--format",
        "none", "--plot", folder.path("refused.png")},
       1,
       "torvel-calc: No result: the gear ratio is 0.\ntorvel-calc: no chart written to " + folder.path("refused.png") +
           ": the table was refused\n"},
  };
  for (const error_case& c : cases) {
    ran r = run_torvel_calc(c.args, folder);
    EXPECT_EQ(r.status, c.status) << c.err;
    EXPECT_EQ(r.err, c.err);
  }
  // A refused call must not leave an empty or partial chart either; c.png is the path given in two
  // of the cases.
  EXPECT_FALSE(std::filesystem::exists(folder.path("refused.png")));
  EXPECT_FALSE(std::filesystem::exists(folder.path("c.png")));
}

}  // namespace
}  // namespace torvel::charts
