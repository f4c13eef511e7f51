// Engine geometry: displacement, bore and stroke, rod ratios, piston speed.
#pragma once

#include "shell/kit/numeric.h"

namespace torvel::geometry {

// ---- Formulas: stored inputs in, stored result out ------------------------

// (bore / 2)^2 x 3.1416 x cylinders x stroke
stored displacement(stored bore, stored stroke, stored cylinders);
// 2 x sqrt(engine size / (stroke x 3.1416 x cylinders))
stored bore_for(stored stroke, stored engine_size, stored cylinders);
// engine size / ((bore / 2)^2 x 3.1416 x cylinders)
stored stroke_for(stored bore, stored engine_size, stored cylinders);
// bore / stroke
stored bore_to_stroke(stored bore, stored stroke);

// ---- Menu calculations ---------------------------------------------------

void cubic_inches();       // 3
void needed_bore();        // 5
void needed_stroke();      // 6
void bore_stroke_ratio();  // 9

}  // namespace torvel::geometry
