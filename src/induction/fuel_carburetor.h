// Minimum fuel pump pressure and carburetor size.
#pragma once

#include "kit/numeric.h"
#include "kit/state.h"

namespace torvel::induction {

// ---- Formulas: stored inputs in, stored result out ------------------------

// (acceleration in g x 8.0) + 4.5
stored fuel_pump_pressure(stored acceleration);
// ((engine size x RPM) / 3456) x volumetric efficiency: the engine's total
// airflow in CFM
stored carburetor_cfm(stored engine_size, stored rpm, stored efficiency);

// ---- Menu calculations -----------------------------------------------------

void minimum_fuel_pump_pressure(state& kept);  // 29
void carburetor_size(state& kept);             // 30

}  // namespace torvel::induction
