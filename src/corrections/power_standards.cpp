// The named horsepower corrections, each in the units its standard prints
// its formula with.
#include <torvel/corrections/power_standards.h>

#include <algorithm>

#include <torvel/corrections/air.h>

namespace torvel::corrections {

namespace {

// The temperatures as the formulas take them: the metric standards add 273
// to degrees Celsius and the inch standards 460 to degrees Fahrenheit, as
// each prints it, so that its reference temperature gives exactly 1.
real celsius_plus_273(const observed_air& air) { return air.celsius + 273; }
// Converts to Fahrenheit before adding 460: 20 C becomes 68 + 460 = 528, the divisor
// std_correction uses.
real fahrenheit_plus_460(const observed_air& air) { return air.celsius * 9 / 5 + 32 + 460; }

// Air pressures arrive in pascals; these three helpers bring them to the unit of each formula's
// reference pressure, so that the ratio has no unit.
real hectopascals(real pascals) { return pascals / 100; }
real kilopascals(real pascals) { return pascals / 1000; }
real inches_of_mercury(real pascals) { return pascals / pascals_per_inch_of_mercury; }

const real j1349_lowest = 0.9;
const real j1349_highest = 1.1;
const real iso_1585_lowest = 0.93;
const real iso_1585_highest = 1.07;

// The performance industry's STD is J607 under another name: its reference
// air and its formula, nothing of its own.
constexpr std::string_view j607_reference = "60 F (15.6 C), 29.92 inHg (1013.2 hPa), dry air";

const power_standard standards[] = {
    {"j1349-2004", "SAE J1349 (2004)", "25 C (77 F), 990 hPa (29.23 inHg) dry-air pressure", j1349_lowest,
     j1349_highest, sae_j1349_2004},
    {"j1349-1990", "SAE J1349 (1990)", "25 C (77 F), 990 hPa (29.23 inHg) dry-air pressure", j1349_lowest,
     j1349_highest, sae_j1349_1990},
    {"j607", "SAE J607", j607_reference, std::nullopt, std::nullopt, sae_j607},
    {"std", "STD (SAE J607)", j607_reference, std::nullopt, std::nullopt, sae_j607},
    {"din-70020", "DIN 70020", "20 C (68 F), 1013 hPa (29.91 inHg) total pressure", std::nullopt, std::nullopt,
     din_70020},
    {"iso-1585", "ISO 1585 / EEC 80/1269", "25 C (77 F), 99 kPa (29.23 inHg) dry-air pressure", iso_1585_lowest,
     iso_1585_highest, iso_1585},
    {"msa", "Motorsports Standard Atmosphere", "60 F (15.6 C), 29.92 inHg (1013.2 hPa) total pressure",
     std::nullopt, std::nullopt, motorsports_standard_atmosphere},
};

}  // namespace

// The span views a table that lasts for the whole run, so callers may keep it or pointers into it.
std::span<const power_standard> power_standards() { return standards; }

const power_standard* find_power_standard(std::string_view key) {
  // Compares the key member of each row in turn and needs an exact match, including case. An
  // unknown key gives a null pointer, which the caller must check for.
  auto found = std::ranges::find(standards, key, &power_standard::key);
  return found == std::end(standards) ? nullptr : found;
}

// The limits themselves count as inside: for J1349 a factor of 0.9 or 1.1 passes. A limit that is
// absent is skipped, so a standard with no window never reports outside.
bool outside_window(const power_standard& standard, real factor) {
  return (standard.lowest_factor && factor < *standard.lowest_factor) ||
         (standard.highest_factor && factor > *standard.highest_factor);
}

real corrected_horsepower(real observed, real factor) { return observed * factor; }

// ---- The formulas ----------------------------------------------------------

real sae_j1349_2004(const observed_air& air) {
  real pressure = 990 / hectopascals(air.dry_air_pressure);
  // The 0.176 taken off balances the 1.176, so reference air gives exactly 1. At 25 C and 950 hPa
  // dry, 1.176 x 990 / 950 - 0.176 is about 1.0495.
  return 1.176 * pressure * sqrt(celsius_plus_273(air) / 298) - 0.176;
}

real sae_j1349_1990(const observed_air& air) {
  real pressure = 990 / hectopascals(air.dry_air_pressure);
  // Same shape as the 2004 formula with 0.18 for 0.176; the multiplier and the amount taken off
  // must keep differing by 1.
  return 1.18 * pressure * sqrt(celsius_plus_273(air) / 298) - 0.18;
}

real sae_j607(const observed_air& air) {
  // Takes the dry-air pressure, so humidity raises this factor, while std_correction and
  // motorsports_standard_atmosphere use the whole station pressure and ignore it.
  return 29.92 / inches_of_mercury(air.dry_air_pressure) * sqrt(fahrenheit_plus_460(air) / 520);
}

real din_70020(const observed_air& air) {
  return 1013 / hectopascals(air.station_pressure) * sqrt(celsius_plus_273(air) / 293);
}

real iso_1585(const observed_air& air) {
  // Pressure and temperature have their own powers, with nothing subtracted. At 25 C and 95 kPa
  // dry, (99 / 95)^1.2 is about 1.051.
  return pow(99 / kilopascals(air.dry_air_pressure), 1.2) * pow(celsius_plus_273(air) / 298, 0.6);
}

real motorsports_standard_atmosphere(const observed_air& air) {
  // Differs from std_correction only in the reference temperature, 520 against 528, so for the
  // same air this factor is about 0.8 % higher.
  return 29.92 / inches_of_mercury(air.station_pressure) * sqrt(fahrenheit_plus_460(air) / 520);
}

}  // namespace torvel::corrections
