// What the calculations in double precision share in reporting to a sink:
// reading a typed value with its unit, a refusal passed on, and single
// results written as "Name: value unit" lines and as figures for the records.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <torvel/kit/description.h>
#include <torvel/kit/real.h>
#include <torvel/kit/refusal.h>
#include <torvel/kit/units.h>

namespace torvel {

// The precision of a "%W.Pf" conversion (6 when it gives none).
int figure_digits(std::string_view conversion);

// A figure with the digits of its result's printf conversion ("%.2f"); one
// that rounds to zero from below is written "0", not "-0".
std::string real_figure_text(double value, std::string_view format);

// A text table's field of `width`, the figure right-aligned.
std::string field(std::string text, std::size_t width);

// "static-compression-ratio" as a text line begins: "Static compression ratio".
std::string label_of(std::string_view name);

// The value of input `in` in its own unit, or nothing once its refusal is
// said to `out` (the value left out is nothing too, with nothing said).
std::optional<real> read_real(const input_description& in, const input_value& typed, result_sink& out,
                              const units::conversion& how = {});

// A calculation's refusal said to `out`: an input's, or that of several together.
void report_refusal(result_sink& out, const refusal& r);

// Single results from `first`, in the description's order, each `present`
// one a text line (a result given in two units on one line) and a figure
// of the records; a figure beyond double precision is left out, and the
// calculation then refused once. `note` follows the lines in the text.
void report_results(result_sink& out, std::span<const result_description> results, std::span<const double> values,
                    std::span<const bool> present, std::string_view note = {});

}  // namespace torvel
