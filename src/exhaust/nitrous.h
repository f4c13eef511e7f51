// Tuning advice for the horsepower that nitrous adds.
#pragma once

namespace torvel::exhaust {

// ---- Formulas: stored inputs in, stored result out ------------------------

// increase / 150.0: one heat range colder per 150 horsepower
float heat_ranges_colder(float increase);
// (increase / 75) x 2.0: two degrees of retard per 75 horsepower
float timing_retard_degrees(float increase);

// ---- Menu calculations -----------------------------------------------------

void spark_plug_heat_range();  // 44
void nitrous_timing_retard();  // 45

}  // namespace torvel::exhaust
