// The descriptions of `air` and `power-correction`: on no menu, in double
// precision, with values typed with their units (weather_inputs.h) and the
// figures of air.h and power_standards.h. Their compute functions report
// their lines as text and their figures as real figures and rows.
#pragma once

#include <string_view>

#include <torvel/kit/description.h>

namespace torvel::corrections {

// The keys of the power-correction standards, in the order they are listed.
inline constexpr std::string_view standard_keys[] = {"j1349-2004", "j1349-1990", "j607",    "std",
                                                     "din-70020",  "iso-1585",   "msa"};

void compute_air(input_values in, result_sink& out);
void compute_power_correction(input_values in, result_sink& out);

inline constexpr input_description air_inputs[] = {
    {.name = "temperature", .unit = "F", .units = "F C K"},
    {.name = "pressure", .unit = "inHg", .units = "inHg hPa mbar kPa psi", .required = false},
    {.name = "humidity", .unit = "%", .units = "%", .required = false},
    {.name = "dew-point", .unit = "F", .units = "F C K", .required = false},
    {.name = "altimeter", .unit = "inHg", .units = "inHg hPa mbar kPa psi", .required = false},
    {.name = "elevation", .unit = "ft", .units = "ft m", .required = false},
};

// Each pressure in hPa and inHg, the density in kg/m3 and lb/ft3, the height in ft and m.
inline constexpr result_description air_results[] = {
    {"saturation-vapour-pressure", "hPa", "%.2f"}, {"saturation-vapour-pressure", "inHg", "%.3f"},
    {"vapour-pressure", "hPa", "%.2f"},            {"vapour-pressure", "inHg", "%.3f"},
    {"dry-air-pressure", "hPa", "%.2f"},           {"dry-air-pressure", "inHg", "%.3f"},
    {"air-density", "kg/m3", "%.4f"},              {"air-density", "lb/ft3", "%.5f"},
    {"relative-air-density", "%", "%.2f"},         {"density-altitude", "ft", "%.0f"},
    {"density-altitude", "m", "%.0f"},
};

inline constexpr calculation_description air_calc = {
    .choice = no_choice,
    .name = "air",
    .title = "Air density, relative air density and density altitude",
    .summary = "the vapour pressure, air density, relative air density and density altitude of the air at the "
               "station",
    .inputs = air_inputs,
    .results = air_results,
    .columns = {},
    .compute = compute_air,
    .model = figure_model::double_precision,
};

inline constexpr input_description power_correction_inputs[] = {
    {.name = "temperature", .unit = "F", .units = "F C K"},
    {.name = "pressure", .unit = "inHg", .units = "inHg hPa mbar kPa psi", .required = false},
    {.name = "humidity", .unit = "%", .units = "%", .required = false},
    {.name = "dew-point", .unit = "F", .units = "F C K", .required = false},
    {.name = "altimeter", .unit = "inHg", .units = "inHg hPa mbar kPa psi", .required = false},
    {.name = "elevation", .unit = "ft", .units = "ft m", .required = false},
    {.name = "horsepower", .unit = "hp"},
    {.name = "standard", .unit = "", .kind = input_kind::key, .words = standard_keys, .required = false},
};

// One row for each standard given, or for every one: the factor and the
// corrected horsepower under it, and the warning when the factor is outside
// what the standard allows.
inline constexpr result_description power_correction_columns[] = {
    {"standard", "", ""},
    {"title", "", ""},
    {"reference", "", ""},
    {"correction-factor", "", "%.4f"},
    {"corrected-horsepower", "hp", "%.1f"},
    {"warning", "", ""},
};

inline constexpr calculation_description power_correction_calc = {
    .choice = no_choice,
    .name = "power-correction",
    .title = "Horsepower corrected to a named standard",
    .summary = "the correction factor and corrected horsepower under each named standard (or the one given)",
    .inputs = power_correction_inputs,
    .results = {},
    .columns = power_correction_columns,
    .compute = compute_power_correction,
    .model = figure_model::double_precision,
};

}  // namespace torvel::corrections
