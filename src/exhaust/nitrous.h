// Tuning advice for the horsepower that nitrous adds.
#pragma once

#include "kit/numeric.h"
#include "kit/state.h"

namespace torvel::exhaust {

// ---- Formulas: stored inputs in, stored result out ------------------------

// increase / 150.0: one heat range colder per 150 horsepower
stored heat_ranges_colder(stored increase);
// (increase / 75) x 2.0: two degrees of retard per 75 horsepower
stored timing_retard_degrees(stored increase);

// ---- Menu calculations -----------------------------------------------------

void spark_plug_heat_range(state& kept);  // 44
void nitrous_timing_retard(state& kept);  // 45

}  // namespace torvel::exhaust
