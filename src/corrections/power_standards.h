// Horsepower corrected to the reference air of a named standard, as dyno
// sheets print it. One row per standard: its key, its title, its reference
// air, the factors it allows and its formula.
//
// Like air.h, these work in double precision (`real`), not in the menus'
// single-precision model.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include <torvel/kit/real.h>

namespace torvel::corrections {

// The air a horsepower was observed in, as the standards read it.
struct observed_air {
  real celsius;
  real station_pressure;  // Pa, the total pressure
  real dry_air_pressure;  // Pa, the station pressure less the vapour pressure
};

struct power_standard {
  std::string_view key;        // as --standard takes it
  std::string_view title;      // as a dyno sheet names it
  std::string_view reference;  // its reference air, in words
  // The factors the standard allows; a factor outside them is still given, with a warning.
  std::optional<real> lowest_factor;
  std::optional<real> highest_factor;
  // The factor that takes horsepower observed in `air` to the reference air.
  real (*factor)(const observed_air& air);
};

// Every standard, in the order they are listed.
std::span<const power_standard> power_standards();
// The standard with this key, or null.
const power_standard* find_power_standard(std::string_view key);

// Whether `factor` lies outside the factors `standard` allows.
bool outside_window(const power_standard& standard, real factor);

// observed x factor
real corrected_horsepower(real observed, real factor);

// ---- The formulas, each as its standard prints it -------------------------

// SAE J1349 (2004): 1.176 x (990 / Pd) x sqrt(T / 298) - 0.176, Pd in hPa, T = t + 273.
real sae_j1349_2004(const observed_air& air);
// SAE J1349 (1990): 1.18 x (990 / Pd) x sqrt(T / 298) - 0.18.
real sae_j1349_1990(const observed_air& air);
// SAE J607: (29.92 / Pd) x sqrt(T / 520), Pd in inHg, T = t + 460 with t in F.
// The "STD" of dyno sheets is this standard under another name.
real sae_j607(const observed_air& air);
// DIN 70020: (1013 / p) x sqrt(T / 293), p the total pressure in hPa, T = t + 273.
real din_70020(const observed_air& air);
// ISO 1585 / EEC 80/1269, spark ignition: (99 / Pd)^1.2 x (T / 298)^0.6, Pd in kPa.
real iso_1585(const observed_air& air);
// Motorsports Standard Atmosphere: (29.92 / p) x sqrt(T / 520), p total in inHg.
real motorsports_standard_atmosphere(const observed_air& air);

}  // namespace torvel::corrections
