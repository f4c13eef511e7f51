// A tire's nominal overall diameter from its metric size.
#pragma once

#include <torvel/kit/description.h>
#include <torvel/kit/numeric.h>
#include <torvel/kit/state.h>

namespace torvel::drivetrain {

// ---- Formula: stored inputs in, stored result out -------------------------

// ((width x aspect ratio) x 0.02) + (wheel diameter x 25.4), in millimetres
stored tire_diameter(stored width, stored aspect_ratio, stored wheel_diameter);

// ---- Descriptions --------------------------------------------------------

void compute_nominal_tire_diameter(input_values in, result_sink& out);

inline constexpr input_description nominal_tire_diameter_inputs[] = {
    {"tire-width", "millimetres"}, {"aspect-ratio", "percent"}, {"wheel-diameter", "inches"}};
inline constexpr result_description nominal_tire_diameter_results[] = {{"tire-diameter", "millimetres", "%4.2f"}};
inline constexpr calculation_description nominal_tire_diameter_calc = {
    84, "tire-diameter",
    // "compair" is kept as the program has always printed it.
    "Calculate Tire's nominal diameter -- use to compair different\n"
    "        size (width) and aspect ratios to keep same diameter",
    "the nominal diameter of a tire from its width, aspect ratio and wheel diameter", nominal_tire_diameter_inputs,
    nominal_tire_diameter_results, {}, compute_nominal_tire_diameter};

}  // namespace torvel::drivetrain
