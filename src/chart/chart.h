// Charts of range tables, drawn with cairo as PNG, SVG or PDF.
//
// A chart takes plain figures, not the calculations: the swept input on the
// x axis and each result column as a line of its own. The points are drawn
// exactly where the figures put them, one straight segment from each row to
// the next; a row with no figure breaks the line, and a point with no
// neighbour on either side is drawn as a dot. Only torvel-calc draws charts:
// the interactive program never links cairo.
#pragma once

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace torvel::charts {

// One row of a table: the swept value, and the result or nothing where the
// row was left out (a figure beyond single precision, a refused row).
struct point {
  double x;
  std::optional<double> y;
  bool operator==(const point&) const = default;
};

struct series {
  std::string name;
  std::string unit;  // empty for a pure number such as a ratio
  std::vector<point> points;
  bool operator==(const series&) const = default;
};

// One set of fixed inputs and the lines its table gives. In a comparison each
// set-up's label tells it from the others.
struct setup {
  std::string label;
  std::vector<series> lines;
  bool operator==(const setup&) const = default;
};

struct axis {
  std::string name;
  std::string unit;
  bool operator==(const axis&) const = default;
};

struct chart {
  std::string title;
  std::string subtitle;
  axis x;
  std::vector<setup> setups;
  // The left axis's title before its unit; empty for the names of its lines.
  std::string y_name = {};
  bool operator==(const chart&) const = default;
};

enum class format { png, svg, pdf };

// The format a file name asks for by its extension, in any letter case.
std::optional<format> format_for(std::string_view path);
// What an error names when the extension is none of them.
inline constexpr std::string_view format_choices = ".png, .svg or .pdf";

// Drawing sizes: the PNG in pixels, the SVG in its own units (shown as
// pixels), the PDF a landscape A4 page in points.
struct size {
  double width;
  double height;
};
size size_of(format f);

// A chart that cannot be drawn or written; the message says why in plain words.
class chart_error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where the figures landed: the plot area in the output's own units (pixels
// for PNG and SVG, points for PDF, y growing downwards) and the span each
// axis shows. `right_*` is set only when the lines carry a second unit.
struct frame {
  double left, top, width, height;
  double x_lowest, x_highest;
  double y_lowest, y_highest;
  std::optional<double> right_lowest, right_highest;
};

// Draws the chart into the file, in the format its extension names; on any
// failure no partial file is left behind and chart_error says what went wrong.
frame write_chart(const chart& c, const std::string& path);

// Loads the fonts a chart is lettered in and draws the tick labels' glyphs
// once, ahead of the first chart.
void prepare_fonts();
// Makes the image a PNG chart is drawn on, its memory touched, ahead of it.
void prepare_png_image();

// The colours of the lines, in the order they are drawn (0 to 1 each).
struct colour {
  double red, green, blue;
};
inline constexpr std::array<colour, 8> line_colours = {{
    {0.122, 0.467, 0.706},  // blue
    {0.839, 0.153, 0.157},  // red
    {0.173, 0.627, 0.173},  // green
    {1.000, 0.498, 0.055},  // orange
    {0.580, 0.404, 0.741},  // purple
    {0.549, 0.337, 0.294},  // brown
    {0.890, 0.467, 0.761},  // pink
    {0.090, 0.745, 0.812},  // cyan
}};

// Ticks at round numbers: every multiple of `step` (1, 2 or 5 times a power
// of ten) from `lowest` to `highest`, which take in the figures given.
struct ticks {
  double lowest, highest, step;
  int exponent;  // the step is 1, 2 or 5 times ten to this power
  std::vector<double> values;
};
// At most `most_intervals` steps between the first tick and the last.
ticks choose_ticks(double lowest_figure, double highest_figure, int most_intervals);
std::string tick_label(const ticks& t, double value);

// For a comparison: the inputs every set-up shares become the subtitle, and
// each set-up's label holds the inputs in which it differs, each as
// "name value" in the order given.
struct typed_input {
  std::string name;
  std::string value;
  bool operator==(const typed_input&) const = default;
};
struct setup_texts {
  std::string subtitle;
  std::vector<std::string> labels;
};
setup_texts describe_setups(const std::vector<std::vector<typed_input>>& inputs);

}  // namespace torvel::charts
