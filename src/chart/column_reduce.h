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

#include <cmath>
#include <cstddef>
#include <vector>

#include <torvel/chart/chart.h>

namespace torvel::charts {

// The drawer's columns: one for each unit of the SVG (a pixel at its own
// size) and of the PDF (a point), and four for each pixel of the PNG, where
// the smoothing of a line's edges shows where within its pixel a point
// lies: kept per whole pixel, a dense line's edge pixels differ from the
// line through every row by up to 43 % of the way from white to its colour,
// per quarter pixel by up to 16 % (column_reduce_test).
inline constexpr int raster_columns_per_pixel = 4;

class column_reducer {
 public:
  static constexpr std::size_t most_runs = 16;

  // Columns `width` wide from `origin`, at most `most_columns` of them: a row
  // beyond the last doubles the width, and what is kept is reduced again to
  // the wider columns, so that any table ends with between half of
  // `most_columns` and all of them. `width` is the finest column worth
  // keeping (a sweep's step); one that is not a positive finite number is
  // taken as 1. `reach`, when given, is the highest x the rows are to come
  // to (a sweep's end): the columns start as wide as a row there would
  // widen them, which keeps the same rows without reducing them twice.
  column_reducer(double origin, double width, std::size_t most_columns, double reach = NAN);

  // The next row, at an x no lower than the last one's; a y that is NaN is
  // a row left out.
  void add(double x, double y);

  // What is kept, in order, as a line's points: a row left out has no figure.
  std::vector<point> points() const;
  // The same, as the rows' own pairs (y NaN for a row left out).
  struct row {
    double x, y;
  };
  std::vector<row> rows() const;
  double width() const { return width_; }

 private:
  // The run the last row is in, as what it keeps so far; each row with its
  // number, which orders them.
  struct numbered {
    row at;
    std::size_t number;
  };
  struct open_run {
    bool active = false;
    bool shown = false;
    numbered first, last, lowest, highest;
  };

  std::size_t column_of(double x) const;
  void double_width_for(double x);
  void widen(double x);
  void put_open_run(std::vector<row>& to) const;
  void thin_column();

  double origin_, width_, per_width_;
  std::size_t most_columns_;
  std::vector<row> kept_;  // the runs closed
  open_run open_;
  std::size_t rows_ = 0;
  std::size_t column_ = 0;
  std::size_t column_start_ = 0;  // where the open column's closed runs begin in kept_
  std::size_t runs_ = 0;          // runs in the open column, the open one too
};

}  // namespace torvel::charts
