// Connecting-rod length against stroke: the ratio and the rod length for a ratio.
#pragma once

namespace torvel::geometry {

// ---- Formulas: stored inputs in, stored result out ------------------------

// rod length / stroke
float rod_to_stroke(float rod_length, float stroke);
// ratio x stroke
float rod_length_for(float ratio, float stroke);

// ---- Menu calculations ---------------------------------------------------

void rod_stroke_ratio();         // 12
void rod_stroke_ratio_range();   // 15
void needed_rod_length();        // 18
void needed_rod_length_range();  // 20

}  // namespace torvel::geometry
