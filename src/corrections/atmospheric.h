// Horsepower corrected for a change in the weather: air temperature,
// humidity and barometer. One scheme serves all three; each correction is a
// row of prompts, divisor and direction rule.
#pragma once

#include <string_view>

#include <torvel/kit/description.h>
#include <torvel/kit/numeric.h>
#include <torvel/kit/state.h>

namespace torvel::corrections {

// Which way a rising reading moves the horsepower. The two rules also differ
// at equal readings (the barometer takes >=), where the change is 0 either way.
enum class when_reading_rises { lowers_horsepower, raises_horsepower };

struct weather_correction {
  std::string_view old_prompt;
  std::string_view new_prompt;
  int divisor;  // K: the horsepower changes by 1/K of itself per unit of difference
  when_reading_rises rule;
};

extern const weather_correction temperature;  // 68
extern const weather_correction humidity;     // 69
extern const weather_correction barometer;    // 70

// ---- Formula: stored inputs in, stored result out -------------------------

// D = |NEW - OLD| stored; change = (D / K) x HP stored; HP - change or
// HP + change by the correction's direction rule
stored corrected_horsepower(const weather_correction& correction, stored old_reading, stored new_reading,
                           stored horsepower);

// ---- Descriptions --------------------------------------------------------

void compute_temperature_correction(input_values in, result_sink& out);
void compute_humidity_correction(input_values in, result_sink& out);
void compute_barometer_correction(input_values in, result_sink& out);

inline constexpr result_description corrected_horsepower_results[] = {{"horsepower", "HP", "%4.2f"}};

inline constexpr input_description temperature_correction_inputs[] = {
    {"old-temperature", "degrees Fahrenheit"}, {"new-temperature", "degrees Fahrenheit"}, {"max-horsepower", "HP"}};
inline constexpr calculation_description temperature_correction_calc = {
    68, "temperature-correction", "Estimate the Horsepower change from a change in Temperature",
    "the horsepower after the air temperature changes from OLD to NEW", temperature_correction_inputs,
    corrected_horsepower_results, {}, compute_temperature_correction};

inline constexpr input_description humidity_correction_inputs[] = {
    {"old-humidity", "percent"}, {"new-humidity", "percent"}, {"max-horsepower", "HP"}};
inline constexpr calculation_description humidity_correction_calc = {
    69, "humidity-correction", "Estimate the Horsepower change from a change in Humidity",
    "the horsepower after the humidity changes from OLD to NEW", humidity_correction_inputs,
    corrected_horsepower_results, {}, compute_humidity_correction};

inline constexpr input_description barometer_correction_inputs[] = {
    {"old-barometer", "inches of mercury"}, {"new-barometer", "inches of mercury"}, {"max-horsepower", "HP"}};
inline constexpr calculation_description barometer_correction_calc = {
    70, "barometer-correction", "Estimate the Horsepower change from a change in Barometer",
    "the horsepower after the barometer changes from OLD to NEW", barometer_correction_inputs,
    corrected_horsepower_results, {}, compute_barometer_correction};

}  // namespace torvel::corrections
