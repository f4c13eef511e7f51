// Engine geometry: displacement, bore and stroke, and the bore-stroke ratio.
#pragma once

#include <torvel/kit/description.h>
#include <torvel/kit/numeric.h>
#include <torvel/kit/state.h>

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

// ---- Descriptions --------------------------------------------------------

void compute_cubic_inches(input_values in, result_sink& out);
void compute_needed_bore(input_values in, result_sink& out);
void compute_needed_stroke(input_values in, result_sink& out);
void compute_bore_stroke_ratio(input_values in, result_sink& out);

inline constexpr input_description cubic_inches_inputs[] = {
    {"bore", "inches"}, {"stroke", "inches"}, {"cylinders", ""}};
inline constexpr result_description cubic_inches_results[] = {{"engine-size", "cubic inches", "%4.3f"}};
inline constexpr calculation_description cubic_inches_calc = {
    3, "cubic-inches", "Calculate cubic inches", "the displacement from bore, stroke and number of cylinders",
    cubic_inches_inputs, cubic_inches_results, {}, compute_cubic_inches};

inline constexpr input_description needed_bore_inputs[] = {
    {"stroke", "inches"}, {"engine-size", "cubic inches"}, {"cylinders", ""}};
inline constexpr result_description needed_bore_results[] = {{"bore", "inches", "%2.4f"}};
inline constexpr calculation_description needed_bore_calc = {
    5, "needed-bore", "Calculate Bore needed for given Stroke and cubic inches",
    "the bore that gives an engine size with a stroke and number of cylinders", needed_bore_inputs,
    needed_bore_results, {}, compute_needed_bore};

inline constexpr input_description needed_stroke_inputs[] = {
    {"bore", "inches"}, {"engine-size", "cubic inches"}, {"cylinders", ""}};
inline constexpr result_description needed_stroke_results[] = {{"stroke", "inches", "%2.4f"}};
inline constexpr calculation_description needed_stroke_calc = {
    6, "needed-stroke", "Calculate Stroke needed for given Bore and cubic inches",
    "the stroke that gives an engine size with a bore and number of cylinders", needed_stroke_inputs,
    needed_stroke_results, {}, compute_needed_stroke};

inline constexpr input_description bore_stroke_ratio_inputs[] = {{"bore", "inches"}, {"stroke", "inches"}};
inline constexpr result_description bore_stroke_ratio_results[] = {{"bore-stroke-ratio", "", "%1.3f"}};
inline constexpr calculation_description bore_stroke_ratio_calc = {
    9, "bore-stroke-ratio", "Calculate Bore Stroke ratio", "the bore divided by the stroke",
    bore_stroke_ratio_inputs, bore_stroke_ratio_results, {}, compute_bore_stroke_ratio};

}  // namespace torvel::geometry
