// torvel-calc NAME --batch FILE: many cases of one calculation in one run.
// The cases are read as CSV (a header of input names, then one case a line)
// or as JSON Lines (one object of inputs a line), from FILE or, for `-`,
// from standard input; each is computed through the calculation's
// description and written as one record, its inputs as typed first, then
// its results, then the reason when it was refused.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <torvel/calc/data_sinks.h>
#include <torvel/kit/description.h>

namespace torvel::calc {

// One case's values, in the order of the description's inputs, read from
// their texts (none where the case leaves the input out) into `values`;
// returns why the case is refused, or nothing.
using case_reader = std::function<std::optional<std::string>(std::span<const std::optional<std::string>> texts,
                                                             std::vector<input_value>& values)>;

// Runs every case of the batch at `path` and writes its records in
// `format` (csv, tsv or json) on standard output. Returns the exit status:
// refused when any case was; usage when the batch cannot be read or a line
// is malformed, leaving the line that says so (with its line number) in
// `usage_line`, and nothing written.
int run_batch(const calculation_description& described, output_format format, const std::string& path,
              const case_reader& read, std::string& usage_line);

// The line that names an input a calculation refused, from `values` (a
// double-precision calculation's, which hold the texts as typed): its value
// when the value was at fault, or the calculation and the input when the
// input is missing or given with another.
std::string refused_input_line(const calculation_description& described, std::span<const input_value> values,
                               const counted_sink::refused_value& refused);

}  // namespace torvel::calc
