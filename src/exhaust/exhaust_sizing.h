// Exhaust: header tube length and diameter, minimum collector length.
#pragma once

#include "kit/numeric.h"
#include "kit/state.h"

namespace torvel::exhaust {

// ---- Formulas: stored inputs in, stored result out ------------------------

// (1900 x engine size) / ((tube diameter^2) x RPM)
stored header_tube_length(stored engine_size, stored rpm, stored tube_diameter);
// sqrt((1900 x engine size) / (tube length x RPM))
stored header_tube_diameter(stored engine_size, stored tube_length, stored rpm);
// engine size / ((collector diameter^2) x 3.1416)
stored collector_length(stored engine_size, stored collector_diameter);

// ---- Menu calculations ---------------------------------------------------

void header_length(state& kept);        // 39
void pipe_diameter(state& kept);        // 41
void minimum_collector(state& kept);    // 43

}  // namespace torvel::exhaust
