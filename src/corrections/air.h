// The air as a drag strip's weather station reads it: vapour pressure,
// density, relative air density and density altitude.
//
// Unlike the menus' calculations these work in double precision (`real`),
// not in the single-precision model: they are new figures with no earlier
// digits to keep. Inside, a temperature is in degrees Celsius, a pressure in
// pascals, a height in metres and a density in kg/m3; the readers in
// weather_inputs.h take the units a user types.
#pragma once

#include <torvel/kit/real.h>

namespace torvel::corrections {

// ---- Constants -----------------------------------------------------------

// The gas constants of dry air and of water vapour, J/(kg K).
inline constexpr real r_dry = 287.058;
inline constexpr real r_vapour = 461.495;

// 0 C in kelvin.
inline constexpr real zero_celsius = 273.15;

// The ISA troposphere: sea-level temperature (K) and pressure (Pa), lapse
// rate (K/m), gravity (m/s2), molar mass of air (kg/mol), gas constant
// (J/(mol K)), and the height where the troposphere ends (m).
inline constexpr real isa_temperature = 288.15;
inline constexpr real isa_pressure = 101325;
inline constexpr real isa_lapse_rate = 0.0065;
inline constexpr real isa_gravity = 9.80665;
inline constexpr real isa_molar_mass = 0.0289644;
inline constexpr real isa_gas_constant = 8.31446;
inline constexpr real isa_tropopause = 11000;

// The air temperatures the vapour equations are taken over, C.
inline constexpr real coldest_air = -40;
inline constexpr real hottest_air = 60;

// ---- Vapour --------------------------------------------------------------

// Saturation vapour pressure over liquid water, Pa, at `kelvin` (IAPWS,
// Wagner and Pruss 2002): ln(p/pc) = (Tc/T)(a1 v + a2 v^1.5 + a3 v^3 +
// a4 v^3.5 + a5 v^4 + a6 v^7.5), v = 1 - T/Tc.
real vapour_pressure_over_water(real kelvin);

// Sublimation pressure over ice, Pa, at `kelvin` (IAPWS 2011):
// ln(p/pt) = (1/w)(b1 w^0.00333333333 + b2 w^1.20666667 + b3 w^1.70333333), w = T/Tt.
real vapour_pressure_over_ice(real kelvin);

// The saturation vapour pressure, Pa, at `celsius`: over water from 0 C,
// over ice below.
real saturation_vapour_pressure(real celsius);

// The vapour pressure, Pa, of air at `celsius` with `percent` relative
// humidity, taken against the saturation pressure above (over ice below 0 C).
real vapour_pressure_from_humidity(real celsius, real percent);

// The vapour pressure, Pa, of air whose dew point is `dew_point` (C); below
// 0 C the dew point is taken over ice, as a frost point.
real vapour_pressure_from_dew_point(real dew_point);

// ---- The ISA troposphere -------------------------------------------------

// ISA sea-level density, kg/m3: 101325 / (287.058 x 288.15). Air of this
// density is 100 % relative air density and 0 ft density altitude.
real isa_sea_level_density();

// The station pressure, Pa, at `elevation` (m) for an altimeter setting
// (Pa), the sea-level pressure it stands for in the ISA:
// setting x (1 - L h / T0)^(g M / (R L)).
real station_pressure_from_altimeter(real altimeter_setting, real elevation);

// The ISA density, kg/m3, at `height` (m): rho0 x (T/T0)^(g M / (R L) - 1),
// T = T0 - L h.
real isa_density(real height);

// The height in the ISA troposphere, m, whose density is `density` (kg/m3):
// the inverse of `isa_density`, (T0 / L) x (1 - (rho / rho0)^(1 / (g M / (R L) - 1))).
real density_altitude(real density);

// ---- The whole air -------------------------------------------------------

struct air_figures {
  real saturation_vapour_pressure;  // Pa
  real vapour_pressure;             // Pa
  real dry_air_pressure;            // Pa
  real density;                     // kg/m3
  real relative_density;            // percent of ISA sea-level density
  real density_altitude;            // m
};

// Moist air at `celsius` under `station_pressure` (Pa) holding vapour at
// `vapour_pressure` (Pa): the density is the sum of the dry-air and the
// vapour partial densities, Pd / (R_dry T) + e / (R_vapour T).
air_figures air_at(real celsius, real station_pressure, real vapour_pressure);

// ---- Units ---------------------------------------------------------------

inline constexpr real pascals_per_inch_of_mercury = 3386.389;
inline constexpr real pascals_per_psi = 6894.757293168;
inline constexpr real metres_per_foot = 0.3048;
// 1 kg/m3 in lb/ft3: 0.3048^3 m3 per ft3 over 0.45359237 kg per lb.
inline constexpr real pounds_per_cubic_foot_per_kg_per_m3 = real(0.028316846592) / 0.45359237;

}  // namespace torvel::corrections
