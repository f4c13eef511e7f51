// Exhaust: header tube length and diameter, minimum collector length.
#pragma once

#include <torvel/kit/description.h>
#include <torvel/kit/numeric.h>
#include <torvel/kit/state.h>

namespace torvel::exhaust {

// ---- Formulas: stored inputs in, stored result out ------------------------

// (1900 x engine size) / ((tube diameter^2) x RPM)
stored header_tube_length(stored engine_size, stored rpm, stored tube_diameter);
// sqrt((1900 x engine size) / (tube length x RPM))
stored header_tube_diameter(stored engine_size, stored tube_length, stored rpm);
// engine size / ((collector diameter^2) x 3.1416)
stored collector_length(stored engine_size, stored collector_diameter);

// ---- Descriptions --------------------------------------------------------

void compute_header_length(input_values in, result_sink& out);
void compute_pipe_diameter(input_values in, result_sink& out);
void compute_minimum_collector(input_values in, result_sink& out);

inline constexpr input_description header_length_inputs[] = {
    {"engine-size", "cubic inches"}, {"max-rpm", "RPM"}, {"tube-diameter", "inches"}};
inline constexpr result_description header_length_results[] = {{"tube-length", "inches", "%2.3f"}};
inline constexpr calculation_description header_length_calc = {
    39, "header-tube-length", "Calculate Header tube length",
    "the header tube length for an engine size, engine speed and tube diameter", header_length_inputs,
    header_length_results, {}, compute_header_length};

inline constexpr input_description pipe_diameter_inputs[] = {
    {"engine-size", "cubic inches"}, {"tube-length", "inches"}, {"max-rpm", "RPM"}};
inline constexpr result_description pipe_diameter_results[] = {{"tube-diameter", "inches", "%1.3f"}};
inline constexpr calculation_description pipe_diameter_calc = {
    41, "pipe-diameter", "Calculate Optimum pipe diameter",
    "the header tube diameter for an engine size, tube length and engine speed", pipe_diameter_inputs,
    pipe_diameter_results, {}, compute_pipe_diameter};

inline constexpr input_description minimum_collector_inputs[] = {
    {"engine-size", "cubic inches"}, {"collector-diameter", "inches"}};
inline constexpr result_description minimum_collector_results[] = {{"collector-length", "inches", "%2.3f"}};
inline constexpr calculation_description minimum_collector_calc = {
    // "collect length" is kept as the program has always printed it.
    43, "collector-length", "Calculate Minimum collect length",
    "the minimum collector length for an engine size and collector diameter", minimum_collector_inputs,
    minimum_collector_results, {}, compute_minimum_collector};

}  // namespace torvel::exhaust
