// Intake runner length and valve lift for a street or strip engine.
#pragma once

namespace torvel::induction {

// ---- Formulas: stored inputs in, stored result out ------------------------

// (690 x engine size) / ((port diameter^2) x peak torque rpm), in inches
float runner_length(float engine_size, float peak_torque_rpm, float port_diameter);
// ((piston speed x bore) x bore) / ((port diameter x gas velocity) x 4): a
// quarter of the port diameter, evaluated as written
float valve_lift(float piston_speed, float bore, float port_diameter, float gas_velocity);
// gas velocity / 495
float street_lift(float gas_velocity);
// gas velocity / 425
float strip_lift(float gas_velocity);
// an intake lift x 0.657
float exhaust_lift(float intake_lift);

// ---- Menu calculations ---------------------------------------------------

void intake_runner_length();     // 33
void street_strip_valve_lift();  // 36

}  // namespace torvel::induction
