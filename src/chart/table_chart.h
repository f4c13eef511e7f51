// A calculation's range table as a chart: the figures kept as points while
// the table is computed, the swept input on the x axis and every other
// column a line of its own.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <torvel/chart/chart.h>
#include <torvel/chart/column_reduce.h>
#include <torvel/kit/description.h>

namespace torvel::charts {

// The input a calculation sweeps, when it has one: only such a table has a chart.
std::optional<std::size_t> swept_input(const calculation_description& d);

// Keeps the table's figures as it is computed and passes every report on to
// `also` (the rows and messages being written), so that one computation
// gives both. Each point's x is the sweep's own stored x at its row, read
// from the range the table sweeps in place; a row left out (a figure beyond
// single precision, a refused row) is a point with no figure. Each line is
// reduced per column as the rows come in (chart/column_reduce.h), to columns
// no wider than half of the drawer's own: the drawer reduces it again to its
// columns, and what is kept is bounded by the picture whatever the table's
// length.
class chart_sink final : public result_sink {
 public:
  // The columns a table is reduced to, at most: four for each of the
  // drawer's columns across the widest chart, so that each is at most half
  // of one of them in any plot.
  static std::size_t kept_columns();

  chart_sink(const calculation_description& d, const range& swept, result_sink& also);

  void text(std::string_view lines) override { also_.text(lines); }
  void figures(const figure_line& line) override { also_.figures(line); }
  void headers(std::string_view lines) override;
  void row(const figure_line& line) override;
  void refused(std::string_view cause) override;
  void table_message(std::string_view line) override;
  void note(std::string_view lines) override { also_.note(lines); }
  bool stopped() const override { return also_.stopped(); }
  void reported(const figure_line& line) override;

  // True when the calculation was refused or its table never started: there
  // is nothing to chart.
  bool nothing_to_chart() const { return refused_ || !started_; }
  // The table's lines: every column but the swept input's, which is the x
  // axis (the column printed with the sweep's own value in every row).
  std::vector<series> lines() const;

 private:
  const calculation_description& described_;
  const range& swept_;
  result_sink& also_;
  bool started_ = false;
  bool refused_ = false;
  // Each column's figures as stored, reduced; NaN where a row was left out.
  std::vector<column_reducer> columns_;
  std::vector<bool> equals_x_;
  bool any_shown_ = false;
};

// One set-up: its inputs as typed, in the description's order.
struct typed_setup {
  std::vector<typed_input> typed;
  std::vector<series> lines;
};

// The chart of one calculation's table for one or more set-ups: titled with
// the calculation, the swept input on the x axis, the fixed inputs every
// set-up shares as the subtitle, and each set-up named by what differs.
chart table_chart(const calculation_description& d, std::vector<typed_setup> setups);

}  // namespace torvel::charts
