// Minimum fuel pump pressure and carburetor size.
#pragma once

#include <torvel/kit/description.h>
#include <torvel/kit/numeric.h>
#include <torvel/kit/state.h>

namespace torvel::induction {

// ---- Formulas: stored inputs in, stored result out ------------------------

// (acceleration in g x 8.0) + 4.5
stored fuel_pump_pressure(stored acceleration);
// ((engine size x RPM) / 3456) x volumetric efficiency: the engine's total
// airflow in CFM
stored carburetor_cfm(stored engine_size, stored rpm, stored efficiency);

// ---- Descriptions --------------------------------------------------------

void compute_fuel_pump_pressure(input_values in, result_sink& out);
// Reads engine size, RPM and efficiency from in[0] to in[2], so a caller must follow the order of
// carburetor_size_inputs.
void compute_carburetor_size(input_values in, result_sink& out);

inline constexpr input_description fuel_pump_pressure_inputs[] = {{"acceleration", "g"}};
inline constexpr result_description fuel_pump_pressure_results[] = {{"pump-pressure", "PSI", "%4.2f"}};
inline constexpr calculation_description fuel_pump_pressure_calc = {
    29, "fuel-pump-pressure", "Calculate Minimum Fuel pump pressure",
    "the minimum fuel pump pressure at a standstill, before the regulator, for the car's acceleration",
    fuel_pump_pressure_inputs, fuel_pump_pressure_results, {}, compute_fuel_pump_pressure};

inline constexpr input_description carburetor_size_inputs[] = {
    {"engine-size", "cubic inches"}, {"max-rpm", "RPM"}, {"volumetric-efficiency", ""}};
inline constexpr result_description carburetor_size_results[] = {{"carburetor-size", "CFM", "%4.2f"}};
inline constexpr calculation_description carburetor_size_calc = {
    30, "carburetor-size", "Calculate Carburetor size in CFM",
    "the carburetor size in CFM for an engine size, engine speed and volumetric efficiency",
    carburetor_size_inputs, carburetor_size_results, {}, compute_carburetor_size};

}  // namespace torvel::induction
