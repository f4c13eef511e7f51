// Drivetrain: first-gear ratios for manual and automatic gearboxes and the
// rear-axle ratio.
#pragma once

namespace torvel::drivetrain {

// ---- Formulas: stored inputs in, stored result out ------------------------

// (tread width x MPH) / horsepower
float manual_first_gear(float tread_width, float mph, float horsepower);
// (tread width x MPH) / (horsepower x 1.8)
float automatic_first_gear(float tread_width, float mph, float horsepower);
// ((tire diameter / 2) x RPM) / (168 x MPH)
float rear_gear(float tire_diameter, float rpm, float mph);

// ---- Menu calculations ---------------------------------------------------

void first_gear_manual();     // 75
void first_gear_automatic();  // 78
void rear_gear_ratio();       // 81

}  // namespace torvel::drivetrain
