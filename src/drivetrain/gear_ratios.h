// Drivetrain: first-gear ratios for manual and automatic gearboxes and the
// rear-axle ratio.
#pragma once

#include "kit/numeric.h"
#include "kit/state.h"

namespace torvel::drivetrain {

// ---- Formulas: stored inputs in, stored result out ------------------------

// (tread width x MPH) / horsepower
stored manual_first_gear(stored tread_width, stored mph, stored horsepower);
// (tread width x MPH) / (horsepower x 1.8)
stored automatic_first_gear(stored tread_width, stored mph, stored horsepower);
// ((tire diameter / 2) x RPM) / (168 x MPH)
stored rear_gear(stored tire_diameter, stored rpm, stored mph);

// ---- Menu calculations ---------------------------------------------------

void first_gear_manual(state& kept);     // 75
void first_gear_automatic(state& kept);  // 78
void rear_gear_ratio(state& kept);       // 81

}  // namespace torvel::drivetrain
