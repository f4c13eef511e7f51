// A gearbox's shift chart: for each gear its overall ratio, the road speed at
// the shift and the RPM it drops to in the next, in double precision
// (kit/real.h), apart from the menus' single-precision model.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <torvel/kit/description.h>
#include <torvel/kit/real.h>
#include <torvel/kit/refusal.h>
#include <torvel/kit/units.h>

namespace torvel::drivetrain {

// The ratios of --gears, "2.97,2.07,1.43,1.00,0.84": numbers without units,
// by commas (spaces around them allowed), each above 0.
outcome<std::vector<real>> read_gears(std::string_view text);

struct gearing {
  std::span<const real> gears;
  real final_drive;
  real tire_diameter;  // in
  real shift_rpm;
  real slip = 0;  // %, of a converter or clutch: the road speed is this much less
};

struct gear_row {
  int gear;  // from 1
  real ratio;
  real overall_ratio;   // ratio x final drive
  real speed_at_shift;  // mph
  // Into the next gear; none after the top gear.
  std::optional<real> rpm_after_shift;
  std::optional<real> rpm_drop;
  // Where the gear's line of a shift pattern begins: 0 RPM at 0 mph in
  // first, and for every later gear the RPM the shift into it leaves, at the
  // same road speed.
  real entry_rpm;
  real entry_speed;  // mph
};

// mph = rpm x tire diameter / (overall ratio x 336) x (1 - slip / 100), as
// choice 57 takes the road speed; rpm after the shift = shift rpm x next
// overall / this overall; drop = shift rpm - rpm after. Refused: no gear, a
// gear, final drive, tire diameter or shift rpm not above 0, a slip outside
// 0 to 100 % (100 not included).
outcome<std::vector<gear_row>> gear_chart(const gearing& in);

// The road speed, mph, at `rpm` through `overall_ratio` on a tire of
// `tire_diameter` inches with `slip` percent: rpm x diameter / (overall x 336)
// x (1 - slip / 100).
real road_speed_mph(real rpm, real tire_diameter, real overall_ratio, real slip);

// ---- Description -----------------------------------------------------------
// On no menu, in double precision, each value typed with its unit. The
// gears are one value, a list read by `read_gears`; the tire diameter takes
// a size as well (read_tire_diameter).

inline constexpr input_description gear_chart_inputs[] = {
    {.name = "gears",
     .unit = "",
     .value_word = "RATIO,RATIO,...",
     .value_help = "the gear ratios, first gear first, parted by commas (2.97,1.94,1.34,1.00)"},
    {.name = "final-drive", .unit = ""},
    {.name = "tire-diameter", .unit = "in", .units = units::length_units},
    {.name = "shift-rpm", .unit = "rpm", .units = "rpm"},
    {.name = "slip", .unit = "%", .units = "%", .required = false},
};

// A row a gear; the RPM after the shift and the drop are empty after the top gear.
inline constexpr result_description gear_chart_columns[] = {
    {"gear", "", "%.0f"},
    {"ratio", "", "%.2f"},
    {"overall-ratio", "", "%.3f"},
    {"speed-at-shift", "mph", "%.1f"},
    {"rpm-after-shift", "rpm", "%.0f"},
    {"rpm-drop", "rpm", "%.0f"},
};

// Reads the typed values, reports text lines and figures to `out`.
void compute_gear_chart(input_values in, result_sink& out);

// The shift pattern: a line a gear, from the RPM it enters at to the shift,
// road speed across and RPM up, each line named 1st, 2nd, ...
inline constexpr plot_description gear_chart_plot = {.x_name = "speed", .x_unit = "mph", .y_name = "engine speed"};

// "1st", "2nd", "3rd", "4th", ..., "11th", "21st", ...
std::string ordinal(int n);

inline constexpr calculation_description gear_chart_calc = {
    .choice = no_choice,
    .name = "gear-chart",
    .title = "Gear chart: speed at each shift and the RPM it drops to",
    .summary = "for each gear its overall ratio, the road speed at the shift RPM and the RPM after the shift",
    .inputs = gear_chart_inputs,
    .results = {},
    .columns = gear_chart_columns,
    .compute = compute_gear_chart,
    .model = figure_model::double_precision,
    .plot = &gear_chart_plot,
};

}  // namespace torvel::drivetrain
