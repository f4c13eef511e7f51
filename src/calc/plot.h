// torvel-calc's charts: --plot FILE draws a range table as a chart, and the
// options after each --compare add a set-up of their own to it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <torvel/calc/data_sinks.h>
#include <torvel/kit/description.h>

namespace torvel::calc {

// Why --plot cannot chart `d`'s table into `path`, when it cannot: the
// file's extension names no format, the calculation sweeps no range, or
// this torvel-calc was built without charts.
std::optional<std::string> plot_refusal(const calculation_description& d, std::string_view path);

// One set-up as read from the command line.
struct plotted_setup {
  input_values values;
  const range* swept;  // the range the table sweeps in place
  const range* start;  // a copy of it as given, for the progress line
  std::vector<std::string> texts;  // each input's value as typed, in the description's order
};

// Computes `d`'s table for each set-up, writing its rows in `format` (none:
// only the console's lines) as it goes, and draws them all on one chart into
// `path`. Returns the exit status: 0 when every row and the chart were
// written, 1 when a row, a table or the chart was refused or could not be
// written (said on standard error). The rows are written whatever becomes of
// the chart, even with no drawer to draw it.
int plot_tables(const calculation_description& d, std::vector<plotted_setup>& setups, output_format format,
                const std::string& path, std::size_t (*rows)(const void* start));

// ---- Charts of the calculations in double precision ------------------------

// One line of such a chart, as its compute function reports it.
struct kept_line {
  std::string name;
  std::string unit;
  std::vector<std::pair<double, double>> points;  // (x, y), in the order given
};

// Passes every report on to `also` (the rows and messages being written) and
// keeps the chart's points, so that one computation gives both.
class kept_points_sink final : public result_sink {
 public:
  explicit kept_points_sink(result_sink& also) : also_(also) {}

  void text(std::string_view lines) override { also_.text(lines); }
  void figures(const figure_line& line) override { also_.figures(line); }
  void headers(std::string_view lines) override { also_.headers(lines); }
  void row(const figure_line& line) override { also_.row(line); }
  void refused(std::string_view cause) override { also_.refused(cause); }
  void table_message(std::string_view line) override { also_.table_message(line); }
  void note(std::string_view lines) override { also_.note(lines); }
  bool stopped() const override { return also_.stopped(); }
  void reported(const figure_line& line) override { also_.reported(line); }
  void real_figures(std::size_t first, std::span<const double> values) override { also_.real_figures(first, values); }
  void real_row(std::span<const cell> cells) override { also_.real_row(cells); }
  void input_refused(std::string_view input, std::string_view problem, bool of_value) override {
    also_.input_refused(input, problem, of_value);
  }
  void chart_point(std::string_view line, std::string_view unit, double x, double y) override;

  std::vector<kept_line> take_lines() { return std::move(lines_); }

 private:
  result_sink& also_;
  std::vector<kept_line> lines_;
};

// One set-up's chart lines and its inputs as typed, in the description's order.
struct kept_setup {
  std::vector<kept_line> lines;
  std::vector<std::string> texts;
};

// Draws the lines of `d`'s chart (d.plot) for each set-up into `path`.
// Returns the exit status: 0 when drawn, 1 when a set-up has no line (its
// calculation refused, or no range of the input that gives the chart) or
// the chart could not be drawn (said on standard error).
int draw_kept_chart(const calculation_description& d, const std::vector<kept_setup>& setups,
                    const std::string& path);

// Ends the chart drawer under way, if any, so that it removes its unfinished
// file: for the hand-over when a signal ends torvel-calc. Async-signal-safe.
void end_plot_at_signal() noexcept;

}  // namespace torvel::calc
