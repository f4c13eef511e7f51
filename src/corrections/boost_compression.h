// Power corrections: horsepower and compression with blower pressure, and
// horsepower after a compression increase.
#pragma once

#include <torvel/kit/description.h>
#include <torvel/kit/numeric.h>
#include <torvel/kit/state.h>

namespace torvel::corrections {

// The atmosphere's pressure in PSI, which a blower's pressure adds to.
inline const ext atmosphere_psi = 14.7;

// ---- Formulas: stored inputs in, stored result out ------------------------

// ((blower pressure + 14.7) x figure) / 14.7: the horsepower, or the
// compression ratio, the blower's pressure raises
stored with_blower_pressure(stored figure, stored blower_pressure);
// HP + 255 x HP x (NEW / OLD - 1) / (OLD^2 x NEW)
stored compression_horsepower(stored old_ratio, stored new_ratio, stored horsepower);

// ---- Descriptions --------------------------------------------------------

void compute_horsepower_with_blower(input_values in, result_sink& out);
void compute_compression_with_blower(input_values in, result_sink& out);
void compute_horsepower_with_compression(input_values in, result_sink& out);

inline constexpr input_description horsepower_with_blower_inputs[] = {
    {"max-horsepower", "HP"}, {"blower-pressure", "PSI"}};
inline constexpr result_description horsepower_with_blower_results[] = {{"horsepower", "HP", "%4.2f"}};
inline constexpr calculation_description horsepower_with_blower_calc = {
    62, "blower-horsepower", "Estimate the Horsepower gain from adding blower pressure",
    "the horsepower with a blower's pressure added", horsepower_with_blower_inputs, horsepower_with_blower_results,
    {}, compute_horsepower_with_blower};

inline constexpr input_description compression_with_blower_inputs[] = {
    {"compression-ratio", ""}, {"blower-pressure", "PSI"}};
inline constexpr result_description compression_with_blower_results[] = {
    {"effective-compression-ratio", "", "%3.2f"}};
inline constexpr calculation_description compression_with_blower_calc = {
    64, "blower-compression", "Estimate effective Compression ratio from adding blower pressure",
    "the effective compression ratio with a blower's pressure added", compression_with_blower_inputs,
    compression_with_blower_results, {}, compute_compression_with_blower};

// The interactive calculation insists on a NEW ratio above the OLD; the
// function refuses one that is not.
inline constexpr input_description horsepower_with_compression_inputs[] = {
    {"old-ratio", ""}, {"new-ratio", ""}, {"max-horsepower", "HP"}};
inline constexpr result_description horsepower_with_compression_results[] = {{"horsepower", "HP", "%4.2f"}};
inline constexpr calculation_description horsepower_with_compression_calc = {
    66, "compression-horsepower", "Estimate the Horsepower gain from increased Compression ratio",
    "the horsepower after the compression ratio is raised from OLD to NEW", horsepower_with_compression_inputs,
    horsepower_with_compression_results, {}, compute_horsepower_with_compression};

}  // namespace torvel::corrections
