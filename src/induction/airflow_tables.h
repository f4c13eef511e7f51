// Induction and airflow: range tables of airflow by displacement, horsepower
// by airflow, and airflow converted to another depression.
#pragma once

#include <torvel/kit/description.h>
#include <torvel/kit/numeric.h>
#include <torvel/kit/state.h>

namespace torvel::induction {

// ---- Formulas: stored inputs in, stored results out -----------------------

struct airflow { stored intake, exhaust; };
// intake = ((CI / 1.1834319526627217) x (HP per CI / 1.84)) x 8 / cylinders; exhaust = intake x 0.7
airflow airflow_for_size(stored cubic_inches, stored horsepower_per_ci, stored cylinders);
// horsepower per CFM k = M / A, with A = 8 x (CI / 1.1834319526627217) and
// M = (cylinders x CI) x 1.84, each of the three stored
struct cfm_factor { stored a, m, k; };
cfm_factor horsepower_per_cfm(stored engine_size, stored cylinders);
// horsepower per CFM x CFM
stored horsepower_for_flow(stored per_cfm, stored flow);
// sqrt(NEW depression / OLD depression)
stored depression_factor(stored old_depression, stored new_depression);
// flow x depression factor
stored flow_at_depression(stored flow, stored factor);

// ---- Descriptions --------------------------------------------------------

void compute_airflow_over_size_range(input_values in, result_sink& out);
void compute_horsepower_over_airflow_range(input_values in, result_sink& out);
void compute_airflow_at_new_depression(input_values in, result_sink& out);

inline constexpr input_description airflow_over_size_range_inputs[] = {
    {"engine-size", "cubic inches", input_kind::range}, {"cylinders", ""}, {"horsepower-per-ci", "HP per cubic inch"}};
inline constexpr result_description airflow_over_size_range_columns[] = {
    {"intake-flow", "CFM", "%3.2f"}, {"exhaust-flow", "CFM", "%3.2f"}, {"engine-size", "cubic inches", "%4.1f"}};
inline constexpr calculation_description airflow_over_size_range_calc = {
    // "a engine" is kept as the program has always printed it.
    25, "airflow-over-size-range", "Estimate Intake and Exhaust Airflow for a engine size Range",
    "a table of intake and exhaust airflow at 28 inches over a range of engine sizes",
    airflow_over_size_range_inputs, {}, airflow_over_size_range_columns, compute_airflow_over_size_range};

inline constexpr input_description horsepower_over_airflow_range_inputs[] = {
    {"engine-size", "cubic inches"}, {"flow", "CFM", input_kind::range}, {"cylinders", ""}};
inline constexpr result_description horsepower_over_airflow_range_columns[] = {
    {"flow", "CFM", "%3.2f"}, {"horsepower", "HP", "%3.2f"}};
inline constexpr calculation_description horsepower_over_airflow_range_calc = {
    26, "horsepower-over-airflow-range", "Estimate HorsePower from Intake Airflow over a Range",
    "a table of horsepower over a range of intake airflow at 28 inches", horsepower_over_airflow_range_inputs, {},
    horsepower_over_airflow_range_columns, compute_horsepower_over_airflow_range};

inline constexpr input_description airflow_at_new_depression_inputs[] = {
    {"flow", "CFM", input_kind::range}, {"old-depression", "inches"}, {"new-depression", "inches"}};
inline constexpr result_description airflow_at_new_depression_columns[] = {
    {"old-flow", "CFM", "%3.2f"}, {"new-flow", "CFM", "%3.2f"}};
inline constexpr calculation_description airflow_at_new_depression_calc = {
    27, "airflow-at-new-depression", "Convert Airflow to a different depression",
    "a table of airflow converted from one depression to another", airflow_at_new_depression_inputs, {},
    airflow_at_new_depression_columns, compute_airflow_at_new_depression};

}  // namespace torvel::induction
