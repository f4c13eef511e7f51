#include "kit/range_table.h"

#include <string>

#include "kit/working_values.h"

namespace torvel {

range& ask_range(range& kept, std::string_view lowest, std::string_view highest, std::string_view step) {
  ask(lowest, kept.x);
  ask(highest, kept.h);
  kept.h = with_allowance(kept.h);
  ask(step, kept.s);
  return kept;
}

bool range_can_start(const range& r) {
  if (!(r.x > r.h) && !(r.s > 0)) {
    console_stream().write(step_refused_line);
    return false;
  }
  return true;
}

void say_sweep_beyond_single() { console_stream().write(sweep_beyond_single_line); }

std::string sweep_stalled_line(stored x) {
  return format_doubles("Table ended: the step is too small to move on from %g.\n", static_cast<double>(x.value()));
}

void say_sweep_stalled(stored x) { console_stream().write(sweep_stalled_line(x)); }

std::string row_left_out(stored x, std::string_view cause) {
  std::string line(format_doubles("Row for %g left out: ", static_cast<double>(x.value())));
  line += cause;
  line += ".\n";
  return line;
}

void skip_row(stored x, std::string_view cause) { console_stream().write(row_left_out(x, cause)); }

}  // namespace torvel
