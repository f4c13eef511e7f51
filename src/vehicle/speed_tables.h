// Vehicle performance: road speed over an engine-speed range and engine speed
// over a road-speed range, through the gear ratio and the tire diameter.
#pragma once

#include "kit/numeric.h"
#include "kit/state.h"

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

// ---- Menu calculations ---------------------------------------------------

void speeds_for_rpm_range(state& kept);  // 57
void rpms_for_mph_range(state& kept);    // 60

}  // namespace torvel::vehicle
