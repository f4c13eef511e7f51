// Mean piston speed and the gas velocity through a port.
#pragma once

#include <optional>

namespace torvel::geometry {

// Feet per second: the piston speed that the last gas velocity was figured from.
inline float piston_speed = 0;

// ---- Formulas: stored inputs in, stored result out ------------------------

// stroke x rpm / 360, in feet per second
float piston_speed_from(float stroke, float max_rpm);
// piston speed x bore^2 / port diameter^2, in feet per second
float gas_velocity_from(float piston_speed, float bore, float port_diameter);
// 60 x feet per second
float feet_per_minute(float feet_per_second);

// ---- Shared formulas that ask for their figures --------------------------

// Asks for the stroke and the maximum RPM; the piston speed in feet per second.
float piston_speed_fps();
// Asks for the stroke, the maximum RPM, the bore and the port diameter; leaves
// the piston speed used in `piston_speed`. Empty, having said why on the
// console, when the port diameter is 0.
std::optional<float> gas_velocity_fps();

// ---- Menu calculations ---------------------------------------------------

void piston_speed_per_minute();  // 22

}  // namespace torvel::geometry
