// A tire as its sidewall names it (275/40R17, P275/40R17, LT285/70R17,
// 275/40ZR17, 275/40-17, or in flotation sizes 31x10.50R15), its diameter,
// circumference and revolutions per mile, in double precision (kit/real.h).
#pragma once

#include <string>
#include <string_view>

#include <torvel/kit/description.h>
#include <torvel/kit/real.h>
#include <torvel/kit/units.h>

namespace torvel::drivetrain {

// A metric size: width (mm) / aspect ratio (%), a construction letter (R,
// ZR or another speed letter before the R, D, B or -) and the rim (in); a
// service prefix (P, LT, ST, T) may come first. A flotation size: the
// diameter (in) x the width (in), construction and rim, with LT after it
// or not. Letters are matched without regard to case.
struct tire_size_reading {
  real diameter = 0;  // in
  std::string problem;  // empty when the size was read
  bool read() const { return problem.empty(); }
};

// The size's nominal diameter: metric, rim + 2 x width x aspect / 100 / 25.4
// inches; flotation, its first figure.
tire_size_reading read_tire_size(std::string_view text);

// A tire diameter in inches typed as a length (28, 28in, 711.2mm) or as a
// size: the text is a size when it begins with a letter, or when a '/' or an
// 'x' follows its first figure. For a size, the reading's typed number and
// value are both its diameter, in inches, with no unit typed.
struct tire_diameter_reading {
  units::reading length;
  bool from_size = false;
  bool read() const { return length.read(); }
};
tire_diameter_reading read_tire_diameter(std::string_view text);

// The same for an input of the single-precision model, rounded once.
struct stored_tire_diameter {
  stored value;
  tire_diameter_reading as_read;
  bool read() const { return as_read.read(); }
};
stored_tire_diameter read_stored_tire_diameter(std::string_view text);

struct tire_figures {
  real diameter;              // in
  real circumference;         // in, pi x diameter
  real revolutions_per_mile;  // 63360 in / circumference
};

tire_figures tire_size_figures(real diameter);

// ---- Description -----------------------------------------------------------
// On no menu, in double precision. The size is read by `read_tire_size`.

inline constexpr input_description tire_size_inputs[] = {
    {.name = "size",
     .unit = "",
     .value_word = "SIZE",
     .value_help = "a tire size: metric (275/40R17, P225/60R16, LT265/75R16) or flotation (31x10.50R15)"},
};

inline constexpr result_description tire_size_results[] = {
    {"diameter", "in", "%.2f"},
    {"circumference", "in", "%.2f"},
    {"revolutions-per-mile", "", "%.1f"},
};

// Reads the typed values, reports text lines and figures to `out`.
void compute_tire_size(input_values in, result_sink& out);

inline constexpr calculation_description tire_size_calc = {
    .choice = no_choice,
    .name = "tire-size",
    .title = "Tire diameter, circumference and revolutions per mile from its size",
    .summary = "the diameter, circumference and revolutions per mile of a tire named by its size (275/40R17, "
               "31x10.50R15)",
    .inputs = tire_size_inputs,
    .results = tire_size_results,
    .columns = {},
    .compute = compute_tire_size,
    .model = figure_model::double_precision,
};

}  // namespace torvel::drivetrain
