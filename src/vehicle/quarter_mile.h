// Quarter-mile estimates: speed from horsepower, horsepower from speed or
// elapsed time, single and over a range.
#pragma once

#include <torvel/kit/description.h>
#include <torvel/kit/numeric.h>
#include <torvel/kit/state.h>

namespace torvel::vehicle {

// ---- Formulas: stored inputs in, stored result out ------------------------

// 221 x (horsepower / weight)^0.3333333 + 10, the exponent held in single precision
stored quarter_mile_mph(stored horsepower, stored weight);
// (0.00426 x mph)^3 x weight, the factor kept in extended precision
stored quarter_mile_horsepower(stored mph, stored weight);
// (0.00426 x mph)^3 x weight, the factor stored in single precision first
stored quarter_mile_horsepower_stored_factor(stored mph, stored weight);
// (195 x weight) / elapsed time^3
stored elapsed_time_horsepower(stored elapsed_time, stored weight);

// ---- Descriptions --------------------------------------------------------

void compute_estimate_mph(input_values in, result_sink& out);
// Refuses nothing: the formula only multiplies, so a speed or weight of 0 simply gives 0
// horsepower. For 100 MPH and 3000 pounds, 0.426 cubed is 0.077308776, and times 3000 that prints
// as 231.93.
void compute_horsepower_for_mph(input_values in, result_sink& out);
// Dereferences in[0].sweep without a test, so the first input must carry a range. The weight is
// read once and holds for every row.
void compute_horsepower_over_mph_range(input_values in, result_sink& out);
// An elapsed time of 0 costs only its own row, which a message replaces, because the formula
// divides by the time cubed. At 10 seconds with 3000 pounds, 585000 / 1000 gives 585.00.
void compute_horsepower_over_et_range(input_values in, result_sink& out);

// The order is a contract: compute_estimate_mph reads in[0] as horsepower and in[1] as weight, by
// position alone.
inline constexpr input_description estimate_mph_inputs[] = {{"max-horsepower", "HP"}, {"weight", "pounds"}};
// The format repeats the one in the sentence that compute_estimate_mph prints, so a change of
// decimals has to be made in both places.
inline constexpr result_description estimate_mph_results[] = {{"mph", "MPH", "%3.2f"}};
// The empty braces stand where the range calculations name their table columns; a single estimate
// fills the results before them instead.
inline constexpr calculation_description estimate_mph_calc = {
    46, "quarter-mile-mph", "Estimate MPH in Quarter-Mile using Horsepower",
    "the quarter-mile speed for a horsepower and the weight of car plus driver", estimate_mph_inputs,
    estimate_mph_results, {}, compute_estimate_mph};

inline constexpr input_description horsepower_for_mph_inputs[] = {{"mph", "MPH"}, {"weight", "pounds"}};
inline constexpr result_description horsepower_for_mph_results[] = {{"horsepower", "HP", "%4.2f"}};
inline constexpr calculation_description horsepower_for_mph_calc = {
    48, "quarter-mile-horsepower", "Estimate Quarter-Mile Horsepower requirements using MPH",
    "the horsepower a quarter-mile speed needs with the weight of car plus driver", horsepower_for_mph_inputs,
    horsepower_for_mph_results, {}, compute_horsepower_for_mph};

// The range kind goes with the function reading in[0].sweep where the single estimate reads
// in[0].number.
inline constexpr input_description horsepower_over_mph_range_inputs[] = {
    {"mph", "MPH", input_kind::range}, {"weight", "pounds"}};
// Columns follow the argument order of put_row, so the computed horsepower comes first and the
// swept speed second.
inline constexpr result_description horsepower_over_mph_range_columns[] = {
    {"horsepower", "HP", "%4.2f"}, {"mph", "MPH", "%3.1f"}};
// Here the results are the empty braces and the columns are filled, the reverse of the single
// estimates.
inline constexpr calculation_description horsepower_over_mph_range_calc = {
    51, "horsepower-over-mph-range", "Estimate Quarter-Mile Horsepower requirements over MPH Range",
    "a table of the horsepower needed over a range of quarter-mile speeds", horsepower_over_mph_range_inputs, {},
    horsepower_over_mph_range_columns, compute_horsepower_over_mph_range};

inline constexpr input_description horsepower_over_et_range_inputs[] = {
    {"elapsed-time", "seconds", input_kind::range}, {"weight", "pounds"}};
// The time keeps three decimals, as in the row text, so steps of a hundredth of a second stay
// distinct.
inline constexpr result_description horsepower_over_et_range_columns[] = {
    {"horsepower", "HP", "%4.2f"}, {"elapsed-time", "seconds", "%2.3f"}};
inline constexpr calculation_description horsepower_over_et_range_calc = {
    54, "horsepower-over-et-range", "Estimate Quarter-Mile Horsepower requirements over ET Range",
    "a table of the horsepower needed over a range of quarter-mile elapsed times", horsepower_over_et_range_inputs,
    {}, horsepower_over_et_range_columns, compute_horsepower_over_et_range};

}  // namespace torvel::vehicle
