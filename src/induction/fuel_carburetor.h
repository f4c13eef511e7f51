// Minimum fuel pump pressure and carburetor size.
#pragma once

#include "shell/kit/numeric.h"

namespace torvel::induction {

// ---- Formulas: stored inputs in, stored result out ------------------------

// (acceleration in g x 8.0) + 4.5
stored fuel_pump_pressure(stored acceleration);
// ((engine size x RPM) / 3456) x volumetric efficiency
stored carburetor_cfm(stored engine_size, stored rpm, stored efficiency);

// ---- Menu calculations -----------------------------------------------------

void minimum_fuel_pump_pressure();  // 29
void carburetor_size();             // 30

}  // namespace torvel::induction
