// Tuning advice for the horsepower that nitrous adds.
#pragma once

#include <torvel/kit/description.h>
#include <torvel/kit/numeric.h>
#include <torvel/kit/state.h>

namespace torvel::exhaust {

// ---- Formulas: stored inputs in, stored result out ------------------------

// increase / 150.0: one heat range colder per 150 horsepower
stored heat_ranges_colder(stored increase);
// (increase / 75) x 2.0: two degrees of retard per 75 horsepower
stored timing_retard_degrees(stored increase);

// ---- Descriptions --------------------------------------------------------

void compute_spark_plug_heat_range(input_values in, result_sink& out);
void compute_nitrous_timing_retard(input_values in, result_sink& out);

inline constexpr input_description nitrous_inputs[] = {{"nitrous-increase", "HP"}};
inline constexpr result_description spark_plug_heat_range_results[] = {{"heat-ranges-colder", "", "%2.1f"}};
inline constexpr calculation_description spark_plug_heat_range_calc = {
    44, "spark-plug-heat-range", "Calculate Spark Plug heat range change needed for Nitrous",
    "how many heat ranges colder the spark plugs must be for a horsepower increase from nitrous",
    nitrous_inputs, spark_plug_heat_range_results, {}, compute_spark_plug_heat_range};

inline constexpr result_description nitrous_timing_retard_results[] = {{"timing-retard", "degrees", "%2.1f"}};
inline constexpr calculation_description nitrous_timing_retard_calc = {
    45, "nitrous-timing-retard", "Calculate Timing retard needed for Nitrous",
    "the ignition timing retard for a horsepower increase from nitrous", nitrous_inputs,
    nitrous_timing_retard_results, {}, compute_nitrous_timing_retard};

}  // namespace torvel::exhaust
