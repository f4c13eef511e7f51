// Vapour pressure, density and density altitude, in double precision.
#include <torvel/corrections/air.h>

namespace torvel::corrections {

// ---- Vapour --------------------------------------------------------------

real vapour_pressure_over_water(real kelvin) {
  const real critical_temperature = 647.096;    // K
  const real critical_pressure = 22064000;      // Pa
  const real a1 = -7.85951783, a2 = 1.84408259, a3 = -11.7866497;
  const real a4 = 22.6807411, a5 = -15.9618719, a6 = 1.80122502;
  // Shrinks from about 0.58 at freezing to 0 at the critical temperature, where the sum vanishes
  // and the result is the critical pressure itself. Above it v turns negative and the fractional
  // powers give NaN.
  real v = 1 - kelvin / critical_temperature;
  real sum = a1 * v + a2 * pow(v, 1.5) + a3 * pow(v, 3) + a4 * pow(v, 3.5) + a5 * pow(v, 4) + a6 * pow(v, 7.5);
  return critical_pressure * exp(critical_temperature / kelvin * sum);
}

real vapour_pressure_over_ice(real kelvin) {
  const real triple_point_temperature = 273.16;  // K
  const real triple_point_pressure = 611.657;    // Pa
  const real b1 = -21.2144006, b2 = 27.3203819, b3 = -6.10598130;
  real w = kelvin / triple_point_temperature;
  // At the triple point w is 1 and the three coefficients cancel, so exp(0) leaves exactly the
  // triple-point pressure, to rounding.
  real sum = b1 * pow(w, 0.00333333333) + b2 * pow(w, 1.20666667) + b3 * pow(w, 1.70333333);
  return triple_point_pressure * exp(sum / w);
}

real saturation_vapour_pressure(real celsius) {
  real kelvin = celsius + zero_celsius;
  return celsius >= 0 ? vapour_pressure_over_water(kelvin) : vapour_pressure_over_ice(kelvin);
}

real vapour_pressure_from_humidity(real celsius, real percent) {
  return percent / 100 * saturation_vapour_pressure(celsius);
}

// Cooling air to its dew point saturates it without changing its vapour pressure, so the
// saturation figure there is the answer.
real vapour_pressure_from_dew_point(real dew_point) { return saturation_vapour_pressure(dew_point); }

// ---- The ISA troposphere -------------------------------------------------

namespace {

// g M / (R L): the power of T/T0 that the ISA pressure follows.
real isa_pressure_exponent() {
  // About 5.2558 with the constants in air.h; the density functions use one less, because density
  // goes as pressure over temperature.
  return isa_gravity * isa_molar_mass / (isa_gas_constant * isa_lapse_rate);
}

}  // namespace

real isa_sea_level_density() { return isa_pressure / (r_dry * isa_temperature); }

real station_pressure_from_altimeter(real altimeter_setting, real elevation) {
  // The ratio T/T0 at this elevation: 1000 m gives about 0.9774, and the power then leaves about
  // 0.887 of the setting. Past about 44,330 m it goes negative and the power is NaN.
  real fall = 1 - isa_lapse_rate * elevation / isa_temperature;
  return altimeter_setting * pow(fall, isa_pressure_exponent());
}

real isa_density(real height) {
  real temperature = isa_temperature - isa_lapse_rate * height;
  return isa_sea_level_density() * pow(temperature / isa_temperature, isa_pressure_exponent() - 1);
}

real density_altitude(real density) {
  real ratio = density / isa_sea_level_density();
  // Equal densities give 0 and denser air a negative height. A ratio of 0.9 gives about 1084 m.
  // Nothing is clamped at the tropopause.
  return isa_temperature / isa_lapse_rate * (1 - pow(ratio, 1 / (isa_pressure_exponent() - 1)));
}

// ---- The whole air -------------------------------------------------------

air_figures air_at(real celsius, real station_pressure, real vapour_pressure) {
  real kelvin = celsius + zero_celsius;
  real dry_pressure = station_pressure - vapour_pressure;
  // Each gas fills the volume at its own partial pressure. Vapour's larger gas constant makes
  // humid air lighter than dry air at the same station pressure.
  real density = dry_pressure / (r_dry * kelvin) + vapour_pressure / (r_vapour * kelvin);
  return {
      .saturation_vapour_pressure = saturation_vapour_pressure(celsius),
      .vapour_pressure = vapour_pressure,
      .dry_air_pressure = dry_pressure,
      .density = density,
      .relative_density = density / isa_sea_level_density() * 100,
      .density_altitude = density_altitude(density),
  };
}

}  // namespace torvel::corrections
