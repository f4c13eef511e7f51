// Horsepower corrected for a change in the weather: air temperature,
// humidity and barometer. One scheme serves all three; each correction is a
// row of prompts, divisor and direction rule.
#pragma once

#include <string_view>

#include "kit/numeric.h"
#include "kit/state.h"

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

// ---- Menu calculations: each stores its figure into `max_horsepower` ------

void temperature_correction(state& kept);  // 68
void humidity_correction(state& kept);     // 69
void barometer_correction(state& kept);    // 70

}  // namespace torvel::corrections
