// The common range-table loop.
//
// x runs from LOWEST while it is not above HIGHEST raised by 0.0001, growing
// by repeated single-precision addition of the step, so its rounding errors
// build up and show in the printed figures exactly as they accumulate.
#pragma once

#include <cmath>
#include <string>
#include <string_view>

#include "kit/numeric.h"
#include "kit/state.h"
#include "kit/streams.h"

namespace torvel {

// HIGHEST raised by the 0.0001 allowance, as stored. The allowance lets the
// last row appear when the accumulated x ends just above HIGHEST; from 2048 up
// it is lost in the rounding.
inline stored with_allowance(stored highest) { return store(ext(highest) + 0.0001); }

// The LOWEST, HIGHEST and step prompts, in that order, into the kept range,
// which the sweep then runs in place.
range& ask_range(range& kept, std::string_view lowest, std::string_view highest, std::string_view step);

// False, having said why, when the step could never carry x past HIGHEST.
bool range_can_start(const range& r);
// Messages of a sweep that has to stop or leave a row out.
inline constexpr std::string_view step_refused_line = "Table refused: the step must be greater than 0.\n";
inline constexpr std::string_view sweep_beyond_single_line =
    "Table ended: the swept figure is beyond the range of single precision.\n";
std::string sweep_stalled_line(stored x);
std::string row_left_out(stored x, std::string_view cause);
void say_sweep_beyond_single();
void say_sweep_stalled(stored x);
void skip_row(stored x, std::string_view cause);

// One row with the stored values; a row holding a figure that single
// precision cannot hold is left out, and the console says so.
template <class... V>
void put_row(stored x, fixed_format<sizeof...(V)> format, V... values) {
  if (!all_finite(values...)) {
    skip_row(x, beyond_single);
    return;
  }
  put(range_stream(), format, values...);
}

// Writes the header lines, runs `prepare()` (what a table works out once,
// between its headers and its first row; false ends the table there), then
// one row per x through `row(x)`. x is swept in the kept range itself, so a
// LOWEST answered without a number goes on from where the last table left x.
template <class Row, class Prepare>
void run_range(range& r, std::string_view headers, Row&& row, Prepare&& prepare) {
  if (!range_can_start(r)) return;
  range_stream().write(headers);
  if (!prepare()) return;
  while (!(r.x > r.h)) {
    if (!isfinite(r.x)) {
      say_sweep_beyond_single();
      return;
    }
    row(r.x);
    if (range_stream().error() != 0) return;  // no one to compute rows for
    stored next = store(ext(r.x) + r.s);
    if (next == r.x) {
      say_sweep_stalled(r.x);
      return;
    }
    r.x = next;
  }
}

template <class Row>
void run_range(range& r, std::string_view headers, Row&& row) {
  run_range(r, headers, row, [] { return true; });
}

}  // namespace torvel
