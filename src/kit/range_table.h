// The common range-table loop.
//
// x runs from LOWEST while it is not above HIGHEST raised by 0.0001, growing
// by repeated single-precision addition of the step, so its rounding errors
// build up and show in the printed figures exactly as they accumulate.
#pragma once

#include <cmath>
#include <string>
#include <string_view>

#include <torvel/kit/description.h>
#include <torvel/kit/numeric.h>
#include <torvel/kit/state.h>
#include <torvel/kit/figures.h>

namespace torvel {

// HIGHEST raised by the 0.0001 allowance, as stored. The allowance lets the
// last row appear when the accumulated x ends just above HIGHEST; from 2048 up
// it is lost in the rounding.
inline stored with_allowance(stored highest) { return store(ext(highest) + 0.0001); }

// Messages of a sweep that has to stop or leave a row out.
inline constexpr std::string_view step_refused_line = "Table refused: the step must be greater than 0.\n";
inline constexpr std::string_view sweep_beyond_single_line =
    "Table ended: the swept figure is beyond the range of single precision.\n";
std::string sweep_stalled_line(stored x);
std::string row_left_out(stored x, std::string_view cause);

// One table row for the swept `x`; a row holding a figure single precision
// cannot hold is left out, and the console says so.
template <class... V>
  requires(std::same_as<V, stored> && ...)
void put_row(result_sink& out, stored x, fixed_format<sizeof...(V)> format, V... values) {
  const stored held[sizeof...(V) > 0 ? sizeof...(V) : 1] = {values...};
  figure_line line(0, format, std::span<const stored, sizeof...(V)>(held, sizeof...(V)));
  out.reported(line);
  if (!all_finite(values...)) {
    out.table_message(row_left_out(x, beyond_single));
    return;
  }
  out.row(line);
}

// Reports the header lines, runs `prepare()` (what a table works out once,
// between its headers and its first row; false ends the table there), then
// one row per x through `row(x)`, until the sink can take no more. A step
// that could never carry x past HIGHEST is refused first. x is swept in the
// range itself, so a LOWEST answered without a number goes on from where the
// last table left x.
template <class Row, class Prepare>
void run_range(result_sink& out, range& r, std::string_view headers, Row&& row, Prepare&& prepare) {
  if (!(r.x > r.h) && !(r.s > 0)) {
    out.table_message(step_refused_line);
    return;
  }
  out.headers(headers);
  if (!prepare()) return;
  while (!(r.x > r.h)) {
    if (!isfinite(r.x)) {
      out.table_message(sweep_beyond_single_line);
      return;
    }
    row(r.x);
    if (out.stopped()) return;  // no one to compute rows for
    stored next = store(ext(r.x) + r.s);
    if (next == r.x) {
      out.table_message(sweep_stalled_line(r.x));
      return;
    }
    r.x = next;
  }
}

template <class Row>
void run_range(result_sink& out, range& r, std::string_view headers, Row&& row) {
  run_range(out, r, headers, row, [] { return true; });
}

}  // namespace torvel
