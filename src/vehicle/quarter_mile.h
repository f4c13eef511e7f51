// Quarter-mile estimates: speed from horsepower, horsepower from speed or
// elapsed time, single and over a range.
#pragma once

#include "kit/numeric.h"
#include "kit/state.h"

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

// ---- Menu calculations ---------------------------------------------------

void estimate_mph(state& kept);               // 46
void horsepower_for_mph(state& kept);         // 48
void horsepower_over_mph_range(state& kept);  // 51
void horsepower_over_et_range(state& kept);   // 54

}  // namespace torvel::vehicle
