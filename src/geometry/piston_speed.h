// Mean piston speed and the gas velocity through a port.
#pragma once

#include <optional>

#include "kit/numeric.h"
#include "kit/state.h"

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
// Asks for the stroke, the maximum RPM, the bore and the port diameter; leaves
// the piston speed used in `w.piston_speed`. Empty, having said why on the
// console, when the port diameter is 0.
std::optional<stored> gas_velocity_fps(working_values& w);

// ---- Menu calculations ---------------------------------------------------

void piston_speed_per_minute(state& kept);  // 22

}  // namespace torvel::geometry
