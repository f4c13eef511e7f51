// Mean piston speed and the gas velocity through a port.
#pragma once

#include <torvel/kit/description.h>
#include <torvel/kit/numeric.h>
#include <torvel/kit/state.h>

namespace torvel::geometry {

// ---- Formulas: stored inputs in, stored result out ------------------------

// stroke x rpm / 360, in feet per second
stored piston_speed_from(stored stroke, stored max_rpm);
// piston speed x bore^2 / port diameter^2, in feet per second
stored gas_velocity_from(stored piston_speed, stored bore, stored port_diameter);
// 60 x feet per second
stored feet_per_minute(stored feet_per_second);

// ---- Shared formulas that ask for their figures --------------------------

// Asks for the stroke and the maximum RPM; the piston speed in feet per second.
stored piston_speed_fps(working_values& w);

// ---- Descriptions --------------------------------------------------------

void compute_piston_speed(input_values in, result_sink& out);

inline constexpr input_description piston_speed_inputs[] = {{"stroke", "inches"}, {"max-rpm", "RPM"}};
inline constexpr result_description piston_speed_results[] = {{"piston-speed", "feet per minute", "%4.2f"}};
inline constexpr calculation_description piston_speed_calc = {
    22, "piston-speed", "Calculate Piston Speed", "the mean piston speed at a stroke and engine speed",
    piston_speed_inputs, piston_speed_results, {}, compute_piston_speed};

}  // namespace torvel::geometry
