// Engine geometry: displacement, bore and stroke, rod ratios, piston speed.
#pragma once

namespace torvel::geometry {

// ---- Formulas: stored inputs in, stored result out ------------------------

// (bore / 2)^2 x 3.1416 x cylinders x stroke
float displacement(float bore, float stroke, float cylinders);
// 2 x sqrt(engine size / (stroke x 3.1416 x cylinders))
float bore_for(float stroke, float engine_size, float cylinders);
// engine size / ((bore / 2)^2 x 3.1416 x cylinders)
float stroke_for(float bore, float engine_size, float cylinders);
// bore / stroke
float bore_to_stroke(float bore, float stroke);

// ---- Menu calculations ---------------------------------------------------

void cubic_inches();       // 3
void needed_bore();        // 5
void needed_stroke();      // 6
void bore_stroke_ratio();  // 9

}  // namespace torvel::geometry
