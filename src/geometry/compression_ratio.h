// Static and dynamic compression ratios from an engine's measured volumes and
// its cam's intake closing, in double precision (kit/real.h), apart from the
// menus' single-precision model. Lengths are in inches, volumes in cc.
#pragma once

#include <optional>

#include <torvel/kit/description.h>
#include <torvel/kit/joined_inputs.h>
#include <torvel/kit/real.h>
#include <torvel/kit/refusal.h>
#include <torvel/kit/units.h>

namespace torvel::geometry {

// The atmosphere a cranking pressure and a boost are taken over, psi.
inline constexpr real sea_level_psi = 14.7;
// The polytropic exponent of the cranking-pressure estimate: air compressed
// on the starter loses heat to the walls, so less than the 1.4 of an
// adiabatic stroke.
inline constexpr real cranking_exponent = 1.2;

// ---- Static ratio ---------------------------------------------------------

struct compression_inputs {
  real bore;              // in
  real stroke;            // in
  real chamber_volume;    // cc
  real piston_volume;     // cc: a dish or valve reliefs positive, a dome negative
  real gasket_bore;       // in
  real gasket_thickness;  // in, compressed
  real deck_clearance;    // in: the piston below the deck positive, above it negative
};

struct compression_figures {
  real swept_volume;      // cc
  real clearance_volume;  // cc
  real static_ratio;
};

// A cylinder's volume in cc: pi / 4 x diameter^2 x height (in), x 16.387064 cc per ci.
real cylinder_cc(real diameter, real height);

// swept = cylinder(bore, stroke); clearance = chamber + piston + cylinder(gasket
// bore, gasket thickness) + cylinder(bore, deck clearance); ratio = (swept +
// clearance) / clearance. Refused: a bore, stroke or gasket bore not above 0,
// a chamber or gasket thickness below 0, and a clearance not above 0.
outcome<compression_figures> compression_ratio(const compression_inputs& in);

// ---- Dynamic ratio --------------------------------------------------------

struct dynamic_compression_inputs {
  compression_inputs engine;
  real rod_length;      // in, centre to centre
  real intake_closing;  // degrees after bottom dead centre
  std::optional<real> boost = std::nullopt;  // psi, gauge
};

struct dynamic_compression_figures {
  compression_figures engine;
  real closing_travel;     // in: the piston's distance from top dead centre as the intake closes
  real dynamic_ratio;
  real cranking_pressure;  // psi, gauge
  std::optional<real> effective_ratio;  // with a boost
};

// The piston's distance from top dead centre (in) at `crank_degrees` from it:
// r + l - r cos t - sqrt(l^2 - r^2 sin^2 t), r = stroke / 2, l = rod length.
real piston_from_top(real stroke, real rod_length, real crank_degrees);

// The compression left after the intake closes at crank angle t = 180 +
// closing: (cylinder(bore, travel) + clearance) / clearance; the cranking
// pressure 14.7 x ratio^1.2 - 14.7 psi; with a boost, the effective ratio
// dynamic x (boost + 14.7) / 14.7. Refused beyond the static ratio's: a
// closing outside 0 to 180 degrees, a rod not longer than half the stroke,
// a boost not above a full vacuum (-14.7 psi).
outcome<dynamic_compression_figures> dynamic_compression_ratio(const dynamic_compression_inputs& in);

// ---- Descriptions ----------------------------------------------------------
// On no menu, in double precision, each value typed with its unit.

inline constexpr input_description compression_ratio_inputs[] = {
    {.name = "bore", .unit = "in", .units = units::length_units},
    {.name = "stroke", .unit = "in", .units = units::length_units},
    {.name = "chamber-volume", .unit = "cc", .units = units::volume_units},
    {.name = "piston-volume", .unit = "cc", .units = units::volume_units},
    {.name = "gasket-bore", .unit = "in", .units = units::length_units},
    {.name = "gasket-thickness", .unit = "in", .units = units::length_units},
    {.name = "deck-clearance", .unit = "in", .units = units::length_units},
};

inline constexpr result_description compression_ratio_results[] = {
    {"swept-volume", "cc", "%.2f"},
    {"clearance-volume", "cc", "%.2f"},
    {"static-compression-ratio", "", "%.2f"},
};

// Reads the typed values, reports text lines and figures to `out`.
void compute_compression_ratio(input_values in, result_sink& out);

inline constexpr calculation_description compression_ratio_calc = {
    .choice = no_choice,
    .name = "compression-ratio",
    .title = "Static compression ratio from the measured volumes",
    .summary = "the swept and clearance volumes and the static compression ratio of a cylinder",
    .inputs = compression_ratio_inputs,
    .results = compression_ratio_results,
    .columns = {},
    .compute = compute_compression_ratio,
    .model = figure_model::double_precision,
};

// The static ratio's inputs, then these.
inline constexpr input_description closing_inputs[] = {
    {.name = "rod-length", .unit = "in", .units = units::length_units},
    {.name = "intake-closing", .unit = "deg", .units = "deg"},
    {.name = "boost", .unit = "psi", .units = units::pressure_units, .required = false},
};
inline constexpr auto dynamic_compression_ratio_inputs = joined_inputs(compression_ratio_inputs, closing_inputs);

// The effective ratio only with a boost; the cranking pressure's exponent,
// `cranking_exponent`, is named beside it.
inline constexpr result_description dynamic_compression_ratio_results[] = {
    {"static-compression-ratio", "", "%.2f"},
    {"dynamic-compression-ratio", "", "%.2f"},
    {"cranking-pressure", "psi", "%.0f"},
    {"effective-compression-ratio", "", "%.2f"},
};

// Reads the typed values, reports text lines and figures to `out`.
void compute_dynamic_compression_ratio(input_values in, result_sink& out);

inline constexpr calculation_description dynamic_compression_ratio_calc = {
    .choice = no_choice,
    .name = "dynamic-compression-ratio",
    .title = "Dynamic compression ratio and cranking pressure from the intake closing",
    .summary = "the compression left after the intake closes, the cranking pressure it gives and, with a boost, "
               "the effective ratio",
    .inputs = dynamic_compression_ratio_inputs,
    .results = dynamic_compression_ratio_results,
    .columns = {},
    .compute = compute_dynamic_compression_ratio,
    .model = figure_model::double_precision,
};

}  // namespace torvel::geometry
