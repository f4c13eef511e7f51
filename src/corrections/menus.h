// The menu calculations of power corrections: each asks its inputs on the console,
// keeps them in the state and prints through the text sink. They stand on the
// console part of the kit, and so are not in libtorvel.
#pragma once

#include <torvel/kit/state.h>

namespace torvel::corrections {

// ---- atmospheric: each stores its figure into `max_horsepower`

void temperature_correction(state& kept);  // 68
void humidity_correction(state& kept);     // 69
void barometer_correction(state& kept);    // 70

// ---- boost_compression

void horsepower_with_blower(state& kept);      // 62
void compression_with_blower(state& kept);     // 64
void horsepower_with_compression(state& kept); // 66

// ---- bore_increase

void bore_increase_gain(state& kept);  // 67

// ---- pressure_units

void convert_psi_to_mercury(state& kept);  // 72
void convert_mercury_to_psi(state& kept);  // 73

}  // namespace torvel::corrections
