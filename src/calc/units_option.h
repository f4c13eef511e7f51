// Units on the command line for the calculations of the menus' model: a
// number typed with a unit (102.36mm, 28in, 5psi) converted to the unit the
// calculation works in and stored as the interactive reader stores a typed
// number, a tire size wherever the input is a tire diameter, and the
// metric units of --units metric.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <torvel/kit/description.h>
#include <torvel/kit/numeric.h>
#include <torvel/kit/units.h>

namespace torvel::calc {

// The kit's symbol for a unit as a description spells it ("inches" is "in",
// "cubic inches" "ci", "HP" "hp"); a unit of no listed kind ("RPM",
// "seconds") is itself, to be typed out or left off.
std::string_view own_symbol(std::string_view described_unit);

// The value of `in` as typed, with or without a unit; `problem` is set, to
// follow the value in quotes, when it is refused for its unit. A text that is
// not a number with a unit after it (nothing but a number, or a number and
// text that is no unit) is left to the plain reader: `nullopt`.
struct unit_reading {
  stored value;
  std::string problem;
};
std::optional<unit_reading> read_with_unit(const input_description& in, std::string_view text);

// The same for a part of a range: the step is a size, not a point of the scale.
std::optional<unit_reading> read_range_part_with_unit(const input_description& in, std::string_view text,
                                                      bool step);

// What a help line adds about the units an input of the menus' model takes
// ("; a number may carry one of: in, mm, cm, ft, m"), and a tire size where
// it takes one; empty for an input of no listed kind.
std::string units_help(const input_description& in);

// Whether an input is a tire diameter, which a tire size may give.
bool is_tire_diameter(const input_description& in);

// The unit a result in `described_unit` is shown in with --units metric,
// and the figure in it; a unit that is metric or of no listed kind stays.
struct metric_figure {
  std::string_view unit;
  double value;
};
metric_figure in_metric(std::string_view described_unit, double value);

}  // namespace torvel::calc
