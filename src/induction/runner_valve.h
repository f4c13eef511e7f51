// Intake runner length and valve lift for a street or strip engine.
#pragma once

#include <optional>

#include <torvel/kit/description.h>
#include <torvel/kit/numeric.h>
#include <torvel/kit/state.h>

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

// ---- Descriptions --------------------------------------------------------

void compute_intake_runner_length(input_values in, result_sink& out);

// Choice 36's two steps, on either side of the intake or exhaust key: the
// first gives the gas velocity when it went on to ask for the key.
std::optional<stored> compute_valve_lift_first(stored stroke, stored max_rpm, stored bore, stored port_diameter,
                                               result_sink& out);
void compute_valve_lift_for_port(stored gas_velocity, char port, result_sink& out);
void compute_valve_lift(input_values in, result_sink& out);

inline constexpr input_description intake_runner_length_inputs[] = {
    {"engine-size", "cubic inches"}, {"peak-torque-rpm", "RPM"}, {"port-diameter", "inches"}};
inline constexpr result_description intake_runner_length_results[] = {{"runner-length", "inches", "%2.3f"}};
inline constexpr calculation_description intake_runner_length_calc = {
    33, "intake-runner-length", "Calculate Intake runner length",
    "the intake runner length, port included, that tunes to the peak-torque RPM", intake_runner_length_inputs,
    intake_runner_length_results, {}, compute_intake_runner_length};

inline constexpr input_description valve_lift_inputs[] = {{"stroke", "inches"},
                                                          {"max-rpm", "RPM"},
                                                          {"bore", "inches"},
                                                          {"port-diameter", "inches"},
                                                          {"port", "", input_kind::key, "IiEe"}};
inline constexpr result_description valve_lift_results[] = {
    {"valve-lift", "inches", "%1.3f"},        {"gas-velocity", "feet per second", "%5.2f"},
    {"piston-speed", "feet per second", "%4.2f"}, {"street-lift", "inches", "%1.3f"},
    {"strip-lift", "inches", "%1.3f"}};
inline constexpr calculation_description valve_lift_calc = {
    36, "valve-lift", "Estimate Valve lift -- Street/Strip engine",
    "gas velocity, piston speed and valve lift through a port, and the street and strip lifts for an intake "
    "(I) or exhaust (E) port",
    valve_lift_inputs, valve_lift_results, {}, compute_valve_lift};

}  // namespace torvel::induction
