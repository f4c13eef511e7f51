// Intake runner length and valve lift for a street or strip engine.
#pragma once

#include "kit/numeric.h"
#include "kit/state.h"

namespace torvel::induction {

// ---- Formulas: stored inputs in, stored result out ------------------------

// (690 x engine size) / ((port diameter^2) x peak torque rpm), in inches
stored runner_length(stored engine_size, stored peak_torque_rpm, stored port_diameter);
// ((piston speed x bore) x bore) / ((port diameter x gas velocity) x 4): a
// quarter of the port diameter, evaluated as written
stored valve_lift(stored piston_speed, stored bore, stored port_diameter, stored gas_velocity);
// gas velocity / 495
stored street_lift(stored gas_velocity);
// gas velocity / 425
stored strip_lift(stored gas_velocity);
// an intake lift x 0.657
stored exhaust_lift(stored intake_lift);

// ---- Menu calculations ---------------------------------------------------

void intake_runner_length(state& kept);     // 33
void street_strip_valve_lift(state& kept);  // 36

}  // namespace torvel::induction
