// Connecting-rod length against stroke: the ratio and the rod length for a ratio.
#pragma once

#include <torvel/kit/description.h>
#include <torvel/kit/numeric.h>
#include <torvel/kit/state.h>

namespace torvel::geometry {

// ---- Formulas: stored inputs in, stored result out ------------------------

// rod length / stroke
stored rod_to_stroke(stored rod_length, stored stroke);
// ratio x stroke
stored rod_length_for(stored ratio, stored stroke);

// ---- Descriptions --------------------------------------------------------

void compute_rod_stroke_ratio(input_values in, result_sink& out);
// Input 0 must carry a range, because its sweep is dereferenced; input 1 is read as a plain
// number.
void compute_rod_stroke_ratio_range(input_values in, result_sink& out);
void compute_needed_rod_length(input_values in, result_sink& out);
// Here the range in input 0 holds ratios, not lengths.
void compute_needed_rod_length_range(input_values in, result_sink& out);

// The order is the one compute_rod_stroke_ratio reads by position. Swapping the entries would turn
// 6 over 3 from a ratio of 2 into 0.5.
inline constexpr input_description rod_stroke_ratio_inputs[] = {{"rod-length", "inches"}, {"stroke", "inches"}};
// The format repeats the one in the printed text of the compute function, so the two have to
// change together.
inline constexpr result_description rod_stroke_ratio_results[] = {{"rod-stroke-ratio", "", "%1.3f"}};
// The empty braces stand in the place for table columns, as this calculation gives a single
// result.
inline constexpr calculation_description rod_stroke_ratio_calc = {
    12, "rod-stroke-ratio", "Calculate Rod Stroke ratio", "the rod length divided by the stroke",
    rod_stroke_ratio_inputs, rod_stroke_ratio_results, {}, compute_rod_stroke_ratio};

// Only the first entry is marked as a range, matching the compute function, which takes sweep from
// input 0 and number from input 1.
inline constexpr input_description rod_stroke_ratio_range_inputs[] = {
    {"rod-length", "inches", input_kind::range}, {"stroke", "inches"}};
// Columns follow the argument order of put_row: the computed ratio first, the swept rod length
// last.
inline constexpr result_description rod_stroke_ratio_range_columns[] = {
    {"rod-stroke-ratio", "", "%1.3f"}, {"stroke", "inches", "%2.3f"}, {"rod-length", "inches", "%2.4f"}};
// Here the results place is empty and the columns are filled, the reverse of the single
// calculation. The number 15 is also noted beside the menu function in menus.h.
inline constexpr calculation_description rod_stroke_ratio_range_calc = {
    15, "rod-stroke-ratio-range", "Calculate Rod Stroke ratio over Rod length Range",
    "a table of the rod-stroke ratio over a range of rod lengths", rod_stroke_ratio_range_inputs, {},
    rod_stroke_ratio_range_columns, compute_rod_stroke_ratio_range};

// The ratio has no unit, so the rod length comes out in the unit of the stroke.
inline constexpr input_description needed_rod_length_inputs[] = {{"rod-stroke-ratio", ""}, {"stroke", "inches"}};
inline constexpr result_description needed_rod_length_results[] = {{"rod-length", "inches", "%2.4f"}};
inline constexpr calculation_description needed_rod_length_calc = {
    18, "needed-rod-length", "Calculate Rod Length needed for given stroke and rod stroke ratio",
    "the rod length that gives a rod-stroke ratio with a stroke", needed_rod_length_inputs,
    needed_rod_length_results, {}, compute_needed_rod_length};

// The step is added to the ratio, though its prompt says inches.
inline constexpr input_description needed_rod_length_range_inputs[] = {
    {"rod-stroke-ratio", "", input_kind::range}, {"stroke", "inches"}};
// The ratio has four decimals here against three in the other table, as in the row format of
// compute_needed_rod_length_range.
inline constexpr result_description needed_rod_length_range_columns[] = {
    {"rod-length", "inches", "%2.4f"}, {"stroke", "inches", "%2.3f"}, {"rod-stroke-ratio", "", "%1.4f"}};
inline constexpr calculation_description needed_rod_length_range_calc = {
    20, "needed-rod-length-range", "Calculate Rod Length needed for given stroke and rod stroke ratio Range",
    "a table of the rod length needed over a range of rod-stroke ratios", needed_rod_length_range_inputs, {},
    needed_rod_length_range_columns, compute_needed_rod_length_range};

}  // namespace torvel::geometry
