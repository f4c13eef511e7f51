// Engine geometry: displacement, bore and stroke, and the bore-stroke ratio.
#pragma once

#include "kit/numeric.h"
#include "kit/state.h"

namespace torvel::geometry {

// The figure every circle's area is worked out with, here and in the other
// subsystems: 3.1416, not pi.
inline const ext pi_as_figured = 3.1416;

// ---- Formulas: stored inputs in, stored result out ------------------------

// (bore / 2)^2 x 3.1416, the area of one bore, left in the extended type for
// the formula that goes on with it
ext bore_area(stored bore);
// (bore / 2)^2 x 3.1416 x cylinders x stroke
stored displacement(stored bore, stored stroke, stored cylinders);
// 2 x sqrt(engine size / (stroke x 3.1416 x cylinders))
stored bore_for(stored stroke, stored engine_size, stored cylinders);
// engine size / ((bore / 2)^2 x 3.1416 x cylinders)
stored stroke_for(stored bore, stored engine_size, stored cylinders);
// bore / stroke
stored bore_to_stroke(stored bore, stored stroke);

// ---- Menu calculations ---------------------------------------------------

void cubic_inches(state& kept);       // 3
void needed_bore(state& kept);        // 5
void needed_stroke(state& kept);      // 6
void bore_stroke_ratio(state& kept);  // 9

}  // namespace torvel::geometry
