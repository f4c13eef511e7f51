// A dial-in: the elapsed time and trap speed a car will run in today's air,
// from a run made in other air, through a power standard's correction factor
// on each day. In double precision (kit/real.h), as air.h and
// power_standards.h, apart from the menus' single-precision model.
#pragma once

#include <optional>
#include <string_view>

#include <torvel/corrections/air.h>
#include <torvel/corrections/power_standards.h>
#include <torvel/corrections/weather.h>
#include <torvel/corrections/weather_inputs.h>
#include <torvel/kit/description.h>
#include <torvel/kit/joined_inputs.h>
#include <torvel/kit/real.h>
#include <torvel/kit/refusal.h>
#include <torvel/kit/units.h>

namespace torvel::corrections {

// The standard a dial-in takes when none is named.
inline constexpr std::string_view default_dial_in_standard = "j1349-2004";

struct dial_in_figures {
  real predicted_et;   // s
  real predicted_mph;
  real base_factor;    // the standard's correction factor on the run's day
  real factor;         // and today
  air_figures base_air;
  air_figures air;
};

// The observed air a standard reads from a day's weather.
observed_air observed_from(const weather& day);

// Power goes as 1 / CF, ET as power^(-1/3) and MPH as power^(1/3), so
// predicted ET = ET x (CF today / CF base)^(1/3) and predicted MPH = MPH x
// (CF base / CF today)^(1/3). Refused: an ET or MPH not above 0.
outcome<dial_in_figures> dial_in(real et, real mph, const weather& base, const weather& today,
                                 const power_standard& standard);

// A dial-in's inputs as typed: the run (--et in s, --mph), its weather
// (--base-temperature, ...), today's (--temperature, ...) and the standard.
struct typed_dial_in {
  std::optional<std::string_view> et = std::nullopt;
  std::optional<std::string_view> mph = std::nullopt;
  typed_weather base = {};
  typed_weather today = {};
  std::optional<std::string_view> standard = std::nullopt;
};

// The dial-in of typed values, or the first input refused: a problem in the
// run's weather names its input with `base-` ("base-humidity"), and the
// value typed when the fault is in it.
outcome<dial_in_figures> read_dial_in(const typed_dial_in& typed);

// Over a range of today's temperature (--temperature 50F:100F:5F, a bare
// number in F): each point's dial-in, with the rest of today's weather as
// typed. Each point is read as if typed in the unit of the range's lowest
// value, so the range's ends are checked as a single temperature is.
// `row` is called with each temperature (in that unit) and its figures, in
// order, until it returns false. Refused before any row: the range itself,
// and any input refused at the range's lowest or highest point.
struct dial_in_point {
  real temperature;  // in the unit the range was typed in
  const dial_in_figures& figures;
};
std::optional<refusal> dial_in_over_temperature(const typed_dial_in& typed, std::string_view temperatures,
                                                bool (*row)(void* context, const dial_in_point& point),
                                                void* context);

// ---- Description -----------------------------------------------------------
// On no menu, in double precision, the weather as `air` takes it.

inline constexpr input_description dial_in_run_inputs[] = {
    {.name = "et", .unit = "s", .units = "s"},
    {.name = "mph", .unit = "mph", .units = units::speed_units},
};
// The run's weather, as `air` takes it with `base-` before each name.
inline constexpr input_description dial_in_base_weather_inputs[] = {
    {.name = "base-temperature", .unit = "F", .units = "F C K"},
    {.name = "base-pressure", .unit = "inHg", .units = "inHg hPa mbar kPa psi", .required = false},
    {.name = "base-humidity", .unit = "%", .units = "%", .required = false},
    {.name = "base-dew-point", .unit = "F", .units = "F C K", .required = false},
    {.name = "base-altimeter", .unit = "inHg", .units = "inHg hPa mbar kPa psi", .required = false},
    {.name = "base-elevation", .unit = "ft", .units = "ft m", .required = false},
};
inline constexpr input_description dial_in_standard_input[] = {
    {.name = "standard", .unit = "", .kind = input_kind::key, .words = standard_keys, .required = false},
};
// The run, its weather, today's weather as `air` takes it, and the standard.
inline constexpr auto dial_in_inputs =
    joined_inputs(dial_in_run_inputs, dial_in_base_weather_inputs, air_inputs, dial_in_standard_input);

inline constexpr result_description dial_in_results[] = {
    {"predicted-et", "s", "%.3f"},
    {"predicted-mph", "mph", "%.2f"},
    {"base-correction-factor", "", "%.4f"},
    {"correction-factor", "", "%.4f"},
    {"base-air-density", "kg/m3", "%.4f"},
    {"air-density", "kg/m3", "%.4f"},
    {"base-density-altitude", "ft", "%.0f"},
    {"density-altitude", "ft", "%.0f"},
};

// Over a range of today's temperature, a row for each: the temperature (in
// F, whatever unit the range was typed in) and that day's figures.
inline constexpr result_description dial_in_temperature_columns[] = {
    {"temperature", "F", "%.1f"},
    {"predicted-et", "s", "%.3f"},
    {"predicted-mph", "mph", "%.2f"},
    {"correction-factor", "", "%.4f"},
    {"air-density", "kg/m3", "%.4f"},
    {"density-altitude", "ft", "%.0f"},
};

// Reads the typed values, reports text lines and figures to `out`: the
// single results, or with a range of today's temperature the table.
void compute_dial_in(input_values in, result_sink& out);

// Over a range of today's temperature, predicted ET over temperature.
inline constexpr plot_description dial_in_plot = {
    .x_name = "temperature", .x_unit = "F", .y_name = "predicted-et", .given_by = "temperature"};

inline constexpr calculation_description dial_in_calc = {
    .choice = no_choice,
    .name = "dial-in",
    .title = "Dial-in: a run's ET and MPH carried to today's air",
    .summary = "the elapsed time and trap speed a run made in one day's air predicts in today's, through a power "
               "standard's correction factor",
    .inputs = dial_in_inputs,
    .results = dial_in_results,
    .columns = dial_in_temperature_columns,
    .compute = compute_dial_in,
    .model = figure_model::double_precision,
    .plot = &dial_in_plot,
};

}  // namespace torvel::corrections
