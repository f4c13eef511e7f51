// Horsepower gained from a bigger bore at the same displacement.
#pragma once

#include "kit/numeric.h"
#include "kit/state.h"

namespace torvel::corrections {

// ---- Formulas: stored inputs in, stored result out ------------------------

// (bore / 2) x (bore / 2) x 3.1416
stored piston_area(stored bore);
// (new area / old area - 1) / 2.5
stored fractional_gain(stored old_area, stored new_area);
// fractional gain x horsepower
stored added_horsepower(stored gain, stored horsepower);

// ---- Menu calculation ------------------------------------------------------

void bore_increase_gain(state& kept);  // 67

}  // namespace torvel::corrections
