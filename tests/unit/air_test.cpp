// Vapour pressure, density and density altitude against published figures
// and against two days worked by hand.
#include <torvel/corrections/air.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace torvel::corrections {
namespace {

std::string printed(const char* format, real value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value.value());
  return text;
}

// The check values that come with the two IAPWS equations: the triple point,
// the normal boiling point and the critical point over water, and 230 K over
// ice, each to the six figures the releases print.
TEST(saturation_vapour_pressure, meets_the_iapws_check_values) {
  struct check {
    real (*equation)(real);
    real kelvin;
    const char* expected;  // Pa, six figures
  };
  const check checks[] = {
      {vapour_pressure_over_water, 273.16, "611.657"},
      {vapour_pressure_over_water, 373.1243, "101325"},
      {vapour_pressure_over_water, 647.096, "2.2064e+07"},
      {vapour_pressure_over_ice, 230, "8.94735"},
      {vapour_pressure_over_ice, 273.16, "611.657"},
  };
  for (const check& c : checks)
    EXPECT_EQ(printed("%.6g", c.equation(c.kelvin)), c.expected) << c.kelvin.value() << " K";
}

TEST(saturation_vapour_pressure, takes_water_from_0_C_and_ice_below) {
  EXPECT_EQ(saturation_vapour_pressure(0).value(), vapour_pressure_over_water(273.15).value());
  EXPECT_EQ(saturation_vapour_pressure(-0.01).value(), vapour_pressure_over_ice(273.14).value());
  EXPECT_NEAR(saturation_vapour_pressure(-40).value(), vapour_pressure_over_ice(233.15).value(), 0.000000001);
  // Over supercooled water the pressure would be higher than over ice.
  EXPECT_GT(vapour_pressure_over_water(263.15).value(), saturation_vapour_pressure(-10).value());
  // The two meet at the triple point, 0.01 C; the switch at 0 C steps by 0.06 Pa.
  EXPECT_NEAR(vapour_pressure_over_water(273.16).value(), vapour_pressure_over_ice(273.16).value(), 0.0001);
  EXPECT_EQ(printed("%.2f", saturation_vapour_pressure(0) - saturation_vapour_pressure(-0.000001)), "0.06");
}

// The ISA table: density at sea level, 1000 ft and 5000 ft (1.2250, 1.1895
// and 1.0555 kg/m3), both from the table's own temperature and pressure and
// through the height relation, and the density altitude of each back again.
TEST(isa, table_densities_and_their_density_altitudes) {
  struct row {
    int feet;
    real celsius, hectopascals;  // as the ISA table prints them
    const char* density;
  };
  const row rows[] = {
      {0, 15, 1013.25, "1.2250"},
      {1000, 13.02, 977.17, "1.1895"},
      {5000, 5.09, 843.07, "1.0555"},
  };
  for (const row& r : rows) {
    air_figures air = air_at(r.celsius, r.hectopascals * 100, 0);
    EXPECT_EQ(printed("%.4f", air.density), r.density) << r.feet << " ft";
    EXPECT_EQ(printed("%.4f", isa_density(r.feet * metres_per_foot)), r.density) << r.feet << " ft";
    // The table's rounded temperature and pressure move the height by a foot or so.
    EXPECT_NEAR((air.density_altitude / metres_per_foot).value(), r.feet, 2) << r.feet << " ft";
    real round_trip = density_altitude(isa_density(r.feet * metres_per_foot)) / metres_per_foot;
    EXPECT_NEAR(round_trip.value(), r.feet, 0.000001) << r.feet << " ft";
  }
}

TEST(isa, sea_level_air_is_100_percent_and_0_ft) {
  EXPECT_EQ(printed("%.10f", isa_sea_level_density()), "1.2249781262");
  air_figures air = air_at(15, 101325, 0);
  EXPECT_EQ(air.relative_density.value(), 100);
  EXPECT_EQ(air.density_altitude.value(), 0);
}

// An altimeter setting is the station's pressure brought down to sea level
// through the ISA: the ISA's own sea-level pressure at 5000 ft is the ISA
// pressure there, 843.08 hPa.
TEST(isa, station_pressure_from_an_altimeter_setting) {
  EXPECT_EQ(printed("%.2f", station_pressure_from_altimeter(101325, 5000 * metres_per_foot) / 100), "843.08");
  EXPECT_EQ(station_pressure_from_altimeter(101325, 0).value(), 101325);
  EXPECT_EQ(printed("%.2f", station_pressure_from_altimeter(29.92 * pascals_per_inch_of_mercury, 1200 * metres_per_foot) /
                                pascals_per_inch_of_mercury),
            "28.65");
}

// A hot humid day: 95 F, 29.40 inHg at the station, 70 % humidity.
//   t = (95 - 32) x 5/9 = 35 C, T = 308.15 K, p = 29.40 x 3386.389 = 99559.84 Pa
//   over water: v = 1 - 308.15/647.096 = 0.523796; a1 v + a2 v^1.5 + ... + a6 v^7.5 = -3.940002;
//     x Tc/T (2.099938) = -8.273761; es = 22.064 MPa x e^-8.273761 = 5629.06 Pa
//   e = 0.70 x 5629.06 = 3940.34 Pa; Pd = 99559.84 - 3940.34 = 95619.50 Pa
//   dry air 95619.50 / (287.058 x 308.15) = 1.080972, vapour 3940.34 / (461.495 x 308.15) = 0.027708
//   density 1.108680 kg/m3 = 0.069213 lb/ft3; over 1.224978 that is 90.51 %
//   height: 44330.77 m x (1 - 0.905061^0.234974) = 1027.00 m = 3369 ft
// A cold dry day: 14 F, 30.25 inHg, dew point 0 F (a frost point, over ice).
//   t = -10 C, T = 263.15 K, p = 30.25 x 3386.389 = 102438.27 Pa
//   dew point -17.78 C = 255.372 K: w = 255.372/273.16 = 0.934881;
//     b1 w^0.00333333333 + b2 w^1.20666667 + b3 w^1.70333333 = -1.465618; / w = -1.567705;
//     e = 611.657 x e^-1.567705 = 127.54 Pa
//   over ice at -10 C: w = 0.963355, -0.824608 / w = -0.855975, es = 259.87 Pa
//   Pd = 102438.27 - 127.54 = 102310.72 Pa
//   dry air 102310.72 / (287.058 x 263.15) = 1.354404, vapour 127.54 / (461.495 x 263.15) = 0.001050
//   density 1.355454 kg/m3 = 0.084618 lb/ft3, 110.65 %
//   height: 44330.77 m x (1 - 1.106513^0.234974) = -1066.93 m = -3500 ft
struct worked_day {
  const char* day;
  real celsius, station_pressure, vapour_pressure;
  const char* saturation, *vapour, *dry, *density, *pounds, *relative, *metres, *feet;
};

TEST(air_at, a_hot_humid_day_and_a_cold_dry_one) {
  const worked_day days[] = {
      {"hot humid", 35, 29.40 * pascals_per_inch_of_mercury, vapour_pressure_from_humidity(35, 70), "5629.06",
       "3940.34", "95619.50", "1.108680", "0.069213", "90.51", "1027.00", "3369"},
      {"cold dry", -10, 30.25 * pascals_per_inch_of_mercury,
       vapour_pressure_from_dew_point(real(-32) * 5 / 9), "259.87", "127.54", "102310.72", "1.355454",
       "0.084618", "110.65", "-1066.93", "-3500"},
  };
  for (const worked_day& d : days) {
    air_figures air = air_at(d.celsius, d.station_pressure, d.vapour_pressure);
    EXPECT_EQ(printed("%.2f", air.saturation_vapour_pressure), d.saturation) << d.day;
    EXPECT_EQ(printed("%.2f", air.vapour_pressure), d.vapour) << d.day;
    EXPECT_EQ(printed("%.2f", air.dry_air_pressure), d.dry) << d.day;
    EXPECT_EQ(printed("%.6f", air.density), d.density) << d.day;
    EXPECT_EQ(printed("%.6f", air.density * pounds_per_cubic_foot_per_kg_per_m3), d.pounds) << d.day;
    EXPECT_EQ(printed("%.2f", air.relative_density), d.relative) << d.day;
    EXPECT_EQ(printed("%.2f", air.density_altitude), d.metres) << d.day;
    EXPECT_EQ(printed("%.0f", air.density_altitude / metres_per_foot), d.feet) << d.day;
  }
}

// Moist air is lighter than dry air at the same pressure: vapour (18 g/mol)
// takes the place of dry air (29 g/mol).
TEST(air_at, humid_air_is_lighter_than_dry) {
  real dry = air_at(30, 101325, 0).density;
  real humid = air_at(30, 101325, vapour_pressure_from_humidity(30, 100)).density;
  EXPECT_LT(humid.value(), dry.value());
  EXPECT_EQ(printed("%.4f", dry - humid), "0.0184");
}

}  // namespace
}  // namespace torvel::corrections
