// Horsepower gained from a bigger bore at the same displacement.
#pragma once

#include <torvel/kit/description.h>
#include <torvel/kit/numeric.h>
#include <torvel/kit/state.h>

namespace torvel::corrections {

// ---- Formulas: stored inputs in, stored result out ------------------------

// (bore / 2) x (bore / 2) x 3.1416
stored piston_area(stored bore);
// (new area / old area - 1) / 2.5
stored fractional_gain(stored old_area, stored new_area);
// fractional gain x horsepower
stored added_horsepower(stored gain, stored horsepower);

// ---- Descriptions --------------------------------------------------------

void compute_bore_increase_gain(input_values in, result_sink& out);

inline constexpr input_description bore_increase_gain_inputs[] = {
    {"old-bore", "inches"}, {"new-bore", "inches"}, {"max-horsepower", "HP"}};
inline constexpr result_description bore_increase_gain_results[] = {{"added-horsepower", "HP", "%4.2f"}};
inline constexpr calculation_description bore_increase_gain_calc = {
    67, "bore-increase-horsepower", "Estimate the Horsepower gain from increased Bore for same CubicInches",
    "the horsepower added by a larger bore with the stroke shortened to keep the engine size",
    bore_increase_gain_inputs, bore_increase_gain_results, {}, compute_bore_increase_gain};

}  // namespace torvel::corrections
