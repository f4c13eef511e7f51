// The menu calculations of vehicle performance: each asks its inputs on the console,
// keeps them in the state and prints through the text sink. They stand on the
// console part of the kit, and so are not in libtorvel.
#pragma once

#include <torvel/kit/state.h>

namespace torvel::vehicle {

// ---- quarter_mile

void estimate_mph(state& kept);               // 46
void horsepower_for_mph(state& kept);         // 48
void horsepower_over_mph_range(state& kept);  // 51
void horsepower_over_et_range(state& kept);   // 54

// ---- speed_tables

void speeds_for_rpm_range(state& kept);  // 57
void rpms_for_mph_range(state& kept);    // 60

}  // namespace torvel::vehicle
