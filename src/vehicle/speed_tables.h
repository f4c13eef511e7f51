// Vehicle performance: road speed over an engine-speed range and engine speed
// over a road-speed range, through the gear ratio and the tire diameter.
#pragma once

namespace torvel::vehicle {

// ---- Formulas: stored inputs in, stored result out ------------------------

// tire diameter / 2
float tire_radius(float tire_diameter);
// gear ratio x 168, held as single precision for every row of the speed table
float gear_factor(float gear_ratio);
// (RPM x tire radius) / (gear ratio x 168, as held)
float road_speed(float rpm, float radius, float held_gear_factor);
// ((MPH x gear ratio) / tire radius) x 168
float engine_speed(float speed, float gear_ratio, float radius);

// ---- Menu calculations ---------------------------------------------------

void speeds_for_rpm_range();  // 57
void rpms_for_mph_range();    // 60

}  // namespace torvel::vehicle
