// Exhaust: header tube length and diameter, minimum collector length.
#pragma once

namespace torvel::exhaust {

// ---- Formulas: stored inputs in, stored result out ------------------------

// (1900 x engine size) / ((tube diameter^2) x RPM)
float header_tube_length(float engine_size, float rpm, float tube_diameter);
// sqrt((1900 x engine size) / (tube length x RPM))
float header_tube_diameter(float engine_size, float tube_length, float rpm);
// engine size / ((collector diameter^2) x 3.1416)
float collector_length(float engine_size, float collector_diameter);

// ---- Menu calculations ---------------------------------------------------

void header_length();        // 39
void pipe_diameter();        // 41
void minimum_collector();    // 43

}  // namespace torvel::exhaust
