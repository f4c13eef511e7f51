// A line reduced per column of the picture as its rows come in, so that a
// chart's memory is bounded by its width, not by its table.
//
// Of the rows that fall in one column, each run of shown rows keeps its
// first, last, lowest and highest row, in their order, and each run of rows
// left out keeps its first and last. A line drawn through what is kept
// covers, in each column, the same span as the line through every row, and
// joins its neighbours at the same points: a spike is never lost, and no
// break opens or closes. In a column where rows are shown and left out in
// turn more than `most_runs` times (which no calculation's table does but a
// pathological one could), the runs inside the column are thinned to those
// holding its lowest and highest figure, with the breaks around them.
#pragma once

#include <cstddef>
#include <vector>

#include "chart/chart.h"

namespace torvel::charts {

// The drawer's columns, in each unit of its output (a pixel of the PNG or
// the SVG, a point of the PDF): four, so that a point kept stands at most a
// quarter of a pixel from the rows it stands for.
inline constexpr int columns_per_unit = 4;

class column_reducer {
 public:
  static constexpr std::size_t most_runs = 16;

  // Columns `width` wide from `origin`, at most `most_columns` of them: a row
  // beyond the last doubles the width, and what is kept is reduced again to
  // the wider columns, so that any table ends with between half of
  // `most_columns` and all of them. `width` is the finest column worth
  // keeping (a sweep's step); one that is not a positive finite number is
  // taken as 1.
  column_reducer(double origin, double width, std::size_t most_columns);

  // The next row, at an x no lower than the last one's; a y that is NaN is
  // a row left out.
  void add(double x, double y);

  // What is kept, in order, as a line's points: a row left out has no figure.
  std::vector<point> points() const;
  // The same, as the rows' own pairs (y NaN for a row left out).
  struct row {
    double x, y;
  };
  const std::vector<row>& rows() const { return kept_; }
  double width() const { return width_; }

 private:
  std::size_t column_of(double x) const;
  void widen(double x);
  void begin_column(std::size_t column);
  void shorten_run();
  void thin_column();
  void find_last_run();

  double origin_, width_;
  std::size_t most_columns_;
  std::vector<row> kept_;
  std::size_t column_ = 0;
  std::size_t column_start_ = 0;  // where the open column's rows begin in kept_
  std::size_t run_start_ = 0;     // where its last run begins
  std::size_t runs_ = 0;          // runs in the open column
  bool run_shown_ = false;
};

}  // namespace torvel::charts
