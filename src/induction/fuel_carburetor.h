// Minimum fuel pump pressure and carburetor size.
#pragma once

namespace torvel::induction {

// ---- Formulas: stored inputs in, stored result out ------------------------

// (acceleration in g x 8.0) + 4.5
float fuel_pump_pressure(float acceleration);
// ((engine size x RPM) / 3456) x volumetric efficiency
float carburetor_cfm(float engine_size, float rpm, float efficiency);

// ---- Menu calculations -----------------------------------------------------

void minimum_fuel_pump_pressure();  // 29
void carburetor_size();             // 30

}  // namespace torvel::induction
