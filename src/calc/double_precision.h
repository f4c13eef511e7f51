// torvel-calc's door for the calculations in double precision (`air` and
// `power-correction`): their values are read with their units, their figures
// computed in double and written as text, CSV, TSV or JSON.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "calc/data_sinks.h"
#include "kit/description.h"

namespace torvel::calc {

// The exit status of a usage error, of a value refused here or of a command
// line torvel-calc cannot read.
constexpr int usage_status = 2;

// Runs `described` on its values as typed (in the order of its inputs, none
// where left out) and writes its figures in `format` on standard output.
// Returns the exit status; for a value refused it returns `usage_status`,
// leaving the line that names it in `usage_line`.
int run_in_double_precision(const calculation_description& described, output_format format,
                            std::span<const std::optional<std::string>> typed, std::string& usage_line);

}  // namespace torvel::calc
