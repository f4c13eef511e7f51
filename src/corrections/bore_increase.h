// Horsepower gained from a bigger bore at the same displacement.
#pragma once

namespace torvel::corrections {

// ---- Formulas: stored inputs in, stored result out ------------------------

// (bore / 2) x (bore / 2) x 3.1416
float piston_area(float bore);
// (new area / old area - 1) / 2.5
float fractional_gain(float old_area, float new_area);
// fractional gain x horsepower
float added_horsepower(float gain, float horsepower);

// ---- Menu calculation ------------------------------------------------------

void bore_increase_gain();  // 67

}  // namespace torvel::corrections
