// Drivetrain: first-gear ratios for manual and automatic gearboxes and the
// rear-axle ratio.
#pragma once

#include <torvel/kit/description.h>
#include <torvel/kit/numeric.h>
#include <torvel/kit/state.h>

namespace torvel::drivetrain {

// ---- Formulas: stored inputs in, stored result out ------------------------

// (tread width x MPH) / horsepower
stored manual_first_gear(stored tread_width, stored mph, stored horsepower);
// (tread width x MPH) / (horsepower x 1.8)
stored automatic_first_gear(stored tread_width, stored mph, stored horsepower);
// ((tire diameter / 2) x RPM) / (168 x MPH)
stored rear_gear(stored tire_diameter, stored rpm, stored mph);

// ---- Descriptions --------------------------------------------------------

void compute_first_gear_manual(input_values in, result_sink& out);
void compute_first_gear_automatic(input_values in, result_sink& out);
void compute_rear_gear_ratio(input_values in, result_sink& out);

// Shared by both first-gear calculations. The order fixes what in[0], in[1] and in[2] mean in
// their compute functions, so moving an entry means changing both.
inline constexpr input_description first_gear_inputs[] = {
    {"mph", "MPH"}, {"tread-width", "inches"}, {"max-horsepower", "HP"}};
// The format repeats the one in the text line the compute functions print, so keep the two alike;
// 1300 / 400 shows as 3.250.
inline constexpr result_description first_gear_results[] = {{"first-gear-ratio", "", "%2.3f"}};
// The values are given by position, so their order must follow the members of
// calculation_description. The empty braces are the columns: this calculation gives a single
// result and no rows.
inline constexpr calculation_description first_gear_manual_calc = {
    75, "first-gear-manual", "Calculate Trans first gear ratio -- Manual",
    "the first gear ratio of a manual gearbox", first_gear_inputs, first_gear_results, {},
    compute_first_gear_manual};
inline constexpr calculation_description first_gear_automatic_calc = {
    78, "first-gear-automatic", "Calculate Trans first gear ratio -- Automatic",
    "the first gear ratio of an automatic gearbox", first_gear_inputs, first_gear_results, {},
    compute_first_gear_automatic};

// Here in[1] is the tire diameter and in[2] the engine speed, unlike the first-gear table, though
// the speed still comes first.
inline constexpr input_description rear_gear_ratio_inputs[] = {
    {"mph", "MPH"}, {"tire-diameter", "inches"}, {"max-rpm", "RPM"}};
inline constexpr result_description rear_gear_ratio_results[] = {{"rear-gear-ratio", "", "%2.3f"}};
// The speed is the input that must not be 0, as it is in the divisor; compute_rear_gear_ratio
// refuses it.
inline constexpr calculation_description rear_gear_ratio_calc = {
    81, "rear-gear-ratio", "Calculate Rear gear ratio",
    "the rear axle ratio for a speed at an engine speed with a tire diameter", rear_gear_ratio_inputs,
    rear_gear_ratio_results, {}, compute_rear_gear_ratio};

}  // namespace torvel::drivetrain
