// Vehicle performance: road speed over an engine-speed range and engine speed
// over a road-speed range, through the gear ratio and the tire diameter.
#pragma once

#include <torvel/kit/description.h>
#include <torvel/kit/numeric.h>
#include <torvel/kit/state.h>

namespace torvel::vehicle {

// Road speed and engine speed through the gear ratio and the tire: MPH x gear
// ratio x 168 / tire radius is the RPM. The rear gear ratio uses it too.
inline const ext speed_factor = 168;

// ---- Formulas: stored inputs in, stored result out ------------------------

// tire diameter / 2
stored tire_radius(stored tire_diameter);
// gear ratio x 168, held as single precision for every row of the speed table
stored gear_factor(stored gear_ratio);
// (RPM x tire radius) / (gear ratio x 168, as held)
stored road_speed(stored rpm, stored radius, stored held_gear_factor);
// ((MPH x gear ratio) / tire radius) x 168
stored engine_speed(stored speed, stored gear_ratio, stored radius);

// ---- Descriptions --------------------------------------------------------

void compute_speeds_for_rpm_range(input_values in, result_sink& out);
void compute_rpms_for_mph_range(input_values in, result_sink& out);

inline constexpr input_description speeds_for_rpm_range_inputs[] = {
    {"rpm", "RPM", input_kind::range}, {"gear-ratio", ""}, {"tire-diameter", "inches"}};
inline constexpr result_description speeds_for_rpm_range_columns[] = {
    {"speed", "MPH", "%3.2f"}, {"rpm", "RPM", "%5.0f"}};
inline constexpr calculation_description speeds_for_rpm_range_calc = {
    57, "speeds-for-rpm-range", "Calculate Speed(s) for given RPM range",
    "a table of road speed over a range of engine speeds for a gear ratio and tire diameter",
    speeds_for_rpm_range_inputs, {}, speeds_for_rpm_range_columns, compute_speeds_for_rpm_range};

inline constexpr input_description rpms_for_mph_range_inputs[] = {
    {"mph", "MPH", input_kind::range}, {"gear-ratio", ""}, {"tire-diameter", "inches"}};
inline constexpr result_description rpms_for_mph_range_columns[] = {
    {"speed", "MPH", "%3.2f"}, {"rpm", "RPM", "%5.1f"}};
inline constexpr calculation_description rpms_for_mph_range_calc = {
    60, "rpms-for-mph-range", "Calculate RPM(s) for given MPH range--Tire Size--Axle ratio",
    "a table of engine speed over a range of road speeds for a gear ratio and tire diameter",
    rpms_for_mph_range_inputs, {}, rpms_for_mph_range_columns, compute_rpms_for_mph_range};

}  // namespace torvel::vehicle
