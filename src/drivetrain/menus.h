// The menu calculations of drivetrain: each asks its inputs on the console,
// keeps them in the state and prints through the text sink. They stand on the
// console part of the kit, and so are not in libtorvel.
#pragma once

#include <torvel/kit/state.h>

namespace torvel::drivetrain {

// ---- gear_ratios

void first_gear_manual(state& kept);     // 75
void first_gear_automatic(state& kept);  // 78
void rear_gear_ratio(state& kept);       // 81

// ---- tire_diameter

void nominal_tire_diameter(state& kept);  // 84

}  // namespace torvel::drivetrain
