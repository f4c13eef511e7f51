// torvel-calc's charts: --plot FILE draws a range table as a chart, and the
// options after each --compare add a set-up of their own to it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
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

// Ends the chart drawer under way, if any, so that it removes its unfinished
// file: for the hand-over when a signal ends torvel-calc. Async-signal-safe.
void end_plot_at_signal() noexcept;

}  // namespace torvel::calc
