// The menu calculations of engine geometry: each asks its inputs on the console,
// keeps them in the state and prints through the text sink. They stand on the
// console part of the kit, and so are not in libtorvel.
#pragma once

#include <torvel/kit/state.h>

namespace torvel::geometry {

// ---- displacement

void cubic_inches(state& kept);       // 3
void needed_bore(state& kept);        // 5
void needed_stroke(state& kept);      // 6
void bore_stroke_ratio(state& kept);  // 9

// ---- piston_speed

void piston_speed_per_minute(state& kept);  // 22

// ---- rod_ratios

void rod_stroke_ratio(state& kept);         // 12
void rod_stroke_ratio_range(state& kept);   // 15
void needed_rod_length(state& kept);        // 18
void needed_rod_length_range(state& kept);  // 20

}  // namespace torvel::geometry
