// Connecting-rod length against stroke: the ratio and the rod length for a ratio.
#pragma once

#include "kit/numeric.h"
#include "kit/state.h"

namespace torvel::geometry {

// ---- Formulas: stored inputs in, stored result out ------------------------

// rod length / stroke
stored rod_to_stroke(stored rod_length, stored stroke);
// ratio x stroke
stored rod_length_for(stored ratio, stored stroke);

// ---- Menu calculations ---------------------------------------------------

void rod_stroke_ratio(state& kept);         // 12
void rod_stroke_ratio_range(state& kept);   // 15
void needed_rod_length(state& kept);        // 18
void needed_rod_length_range(state& kept);  // 20

}  // namespace torvel::geometry
