// The intake and exhaust airflow one engine needs: fixed flow, from
// horsepower, and over volumetric efficiency.
#pragma once

#include <torvel/kit/description.h>
#include <torvel/kit/numeric.h>
#include <torvel/kit/state.h>

namespace torvel::induction {

// The engine size is divided by this figure for the flow from horsepower.
inline const ext cubic_inches_divisor = 1.1834319526627217;
// The horsepower per cubic inch is divided by this figure for the same flow.
inline const ext horsepower_per_ci_divisor = 1.84;

// ---- Formulas: stored inputs in, stored result out ------------------------

// 2.8, the cubic inches per CFM at 5 inches, as the single-precision value it is held in
stored cubic_inches_per_cfm();
// engine size / k
stored fixed_flow_5_inches(stored engine_size, stored k);
// engine size / (k / 2.366)
stored fixed_flow_28_inches(stored engine_size, stored k);
// intake flow x 0.7
stored exhaust_flow(stored intake_flow);
// The intake flow at 28 inches from the displacement and the horsepower per
// cubic inch, as the caller holds it (stored, or still extended):
// ((CI / 1.1834319526627217) x (HP per CI / 1.84)) x 8 / cylinders
stored intake_flow_28_inches(stored cubic_inches, ext horsepower_per_ci, stored cylinders);
// the intake flow above with the horsepower per cubic inch (horsepower /
// engine size) left in the extended type
stored horsepower_flow(stored engine_size, stored horsepower, stored cylinders);
// (total flow / cylinders) x sqrt(9.333333333333334)
stored cylinder_flow_28_inches(stored total, stored cylinders);

// ---- Descriptions --------------------------------------------------------

// The three steps of choice 24, which the interactive calculation runs
// between its prompts: the fixed flow for the engine size, the flow from
// horsepower, and the table over volumetric efficiency.
void compute_fixed_flow(stored engine_size, result_sink& out);
void compute_flow_from_horsepower(stored engine_size, stored cylinders, stored horsepower, result_sink& out);
void compute_flow_over_efficiency(stored engine_size, stored max_rpm, stored cylinders, result_sink& out);
void compute_airflow_estimate(input_values in, result_sink& out);

inline constexpr input_description airflow_estimate_inputs[] = {
    {"engine-size", "cubic inches"}, {"cylinders", ""}, {"max-horsepower", "HP"}, {"max-rpm", "RPM"}};
inline constexpr result_description airflow_estimate_results[] = {
    {"intake-flow-5", "CFM", "%3.2f"},      {"exhaust-flow-5", "CFM", "%3.2f"},
    {"intake-flow-28", "CFM", "%3.2f"},     {"exhaust-flow-28", "CFM", "%3.2f"},
    {"intake-flow-for-hp", "CFM", "%3.2f"}, {"exhaust-flow-for-hp", "CFM", "%3.2f"},
    {"max-horsepower", "HP", "%4.1f"}};
inline constexpr result_description airflow_estimate_columns[] = {
    {"intake-flow", "CFM", "%3.2f"}, {"exhaust-flow", "CFM", "%3.2f"}, {"volumetric-efficiency", "", "%1.2f"}};
inline constexpr calculation_description airflow_estimate_calc = {
    24, "airflow-estimate", "Estimate Intake and Exhaust Airflow for a given engine size",
    "intake and exhaust airflow for one engine: fixed, from horsepower, and over volumetric efficiency",
    airflow_estimate_inputs, airflow_estimate_results, airflow_estimate_columns, compute_airflow_estimate};

}  // namespace torvel::induction
