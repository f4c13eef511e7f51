/*
 * Builds the two messages for a range sweep that stalls or leaves out a row, widening x exactly to
 * double for %g.
 */
#include <torvel/kit/range_table.h>

#include <string>

namespace torvel {

std::string sweep_stalled_line(stored x) {
  return format_doubles("Table ended: the step is too small to move on from %g.\n", static_cast<double>(x.value()));
}

std::string row_left_out(stored x, std::string_view cause) {
  std::string line(format_doubles("Row for %g left out: ", static_cast<double>(x.value())));
  line += cause;
  line += ".\n";
  return line;
}

}  // namespace torvel
