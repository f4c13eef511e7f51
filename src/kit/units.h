// A number as a user types it, with the unit after it (102.36mm, 28in, 5psi,
// 29.4C), read into the unit a calculation works in.
//
// Units are matched without regard to case, with or without spaces between
// the number and the unit; a bare number is in the calculation's own unit.
// The number itself is read as the interactive prompts read one: a sign,
// digits with at most one point and an exponent, and nothing else.
//
// The conversion is in double precision, through the exact definitions
// below: the typed number times its unit's factor, divided by the factor of
// the calculation's unit (each factor in its kind's base unit; a factor of 1
// is skipped, and a number in the calculation's own unit is taken as typed).
// A temperature goes through degrees Celsius. For an input of the menus'
// single-precision model the converted double is then rounded once to
// single precision, as the interactive reader stores a typed number, so the
// figures are the menu's for that stored input.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include <torvel/kit/numeric.h>
#include <torvel/kit/real.h>

namespace torvel::units {

// What a unit measures. `other` is an input whose unit is none of these
// (rpm, degrees, seconds, percent, a count): it takes a bare number or its
// own unit written out, and nothing else.
enum class quantity { length, volume, speed, weight, power, pressure, temperature, flow, fuel_flow, other };

// ---- The exact definitions --------------------------------------------------

inline constexpr real millimetres_per_inch = 25.4;
inline constexpr real millimetres_per_foot = 304.8;
inline constexpr real cc_per_cubic_inch = 16.387064;  // 2.54^3
inline constexpr real kilometres_per_mile = 1.609344;
inline constexpr real kilograms_per_pound = 0.45359237;
inline constexpr real grams_per_pound = 453.59237;
inline constexpr real watts_per_horsepower = 745.69987158227022;  // 550 ft lbf/s
inline constexpr real watts_per_metric_horsepower = 735.49875;    // PS, 75 kgf m/s
inline constexpr real pascals_per_psi = 6894.757293168;
inline constexpr real pascals_per_inch_of_mercury = 3386.389;
// 1 ft3 = 0.028316846592 m3, so 1 cfm = 60 x 0.028316846592 m3/h.
inline constexpr real cubic_metres_per_hour_per_cfm = 1.69901079552;
// Gasoline, g/cc, when no fuel density is given.
inline constexpr real gasoline_density = 0.74;

// A unit a number may carry: its symbol as listed (matched without regard to
// case), what it measures, and its size in its kind's base unit (length mm,
// volume cc, speed km/h, weight kg, power W, pressure Pa, flow m3/h, fuel
// flow g/h; a temperature's factor is unused).
struct unit {
  std::string_view symbol;
  quantity kind;
  real factor;
};

// The symbols of each kind, by spaces, as a description lists the units an
// input takes (input_description::units).
inline constexpr std::string_view length_units = "in mm cm ft m";
inline constexpr std::string_view volume_units = "ci cc L";
inline constexpr std::string_view speed_units = "mph km/h";
inline constexpr std::string_view weight_units = "lb kg";
inline constexpr std::string_view power_units = "hp kW PS";
inline constexpr std::string_view pressure_units = "psi bar kPa hPa mbar inHg Pa";
inline constexpr std::string_view temperature_units = "F C K";
inline constexpr std::string_view flow_units = "cfm m3/h";
inline constexpr std::string_view fuel_flow_units = "lb/h cc/min";

// Every unit, grouped by kind in the order listed.
std::span<const unit> known_units();
// The unit with this symbol, matched without regard to case, or null.
const unit* find_unit(std::string_view symbol);
// What a kind is called after "a" or "an" ("length", "fuel flow").
std::string_view quantity_name(quantity kind);
// The symbols of a kind, as listed, by ", " ("in, mm, cm, ft, m").
std::string symbols_of(quantity kind);

// The unit a figure in `own` is shown in with --units metric: mm for in (m for
// ft), cc for ci and L, km/h, kg, kW for hp and PS, bar for every pressure,
// C for F and K, m3/h, cc/min; a metric unit, or one of no listed kind,
// is its own (null for null).
const unit* metric_counterpart(const unit* own);

// How one conversion is made beyond the fixed definitions: a fuel flow
// between mass (lb/h) and volume (cc/min) goes through the fuel's density.
struct conversion {
  real fuel_density = gasoline_density;  // g/cc
};

// `value` in unit `from` expressed in unit `to`, both of one kind.
real convert(real value, const unit& from, const unit& to, const conversion& how = {});

// ---- Reading a typed value ----------------------------------------------------

// A value read for an input: the number as typed and its unit (null when
// bare), the value in the calculation's unit, or why it was refused. The
// problem follows the value typed ("5psi is ...") and, for a unit of the
// wrong kind, names the kinds the input takes.
struct reading {
  real typed = 0;
  const unit* typed_unit = nullptr;
  real value = 0;
  std::string problem;  // empty when the value was read
  bool read() const { return problem.empty(); }
};

// `text` read for an input whose own unit is `own` ("in", "cc", "psi",
// "rpm", "" for a count): in double precision, refusing a number too large
// for it.
reading read_value(std::string_view text, std::string_view own, const conversion& how = {});

// The same for an input of the single-precision model: the converted double
// rounded once to single precision, as a typed answer is stored. A number
// too large for single precision is stored as the interactive reader stores
// it (infinite), for the calculation to refuse.
struct stored_reading {
  stored value;
  reading as_read;
  bool read() const { return as_read.read(); }
};
stored_reading read_stored_value(std::string_view text, std::string_view own, const conversion& how = {});

// ---- Reading a typed range -----------------------------------------------------

// A difference of `value` in unit `from` expressed in unit `to`: as
// `convert`, but a temperature step is scaled only (5 F is 2.7778 C).
real convert_difference(real value, const unit& from, const unit& to, const conversion& how = {});

// LOWEST:HIGHEST:STEP typed for an input whose own unit is `own` (50F:100F:5F,
// 10C:40C:2.5C, 50:100:5), each part with a unit or bare, read as `read_value`
// reads one value; the step as a difference. The points are lowest + i x
// step for i from 0, while they are no more than a billionth of a step above
// the highest, so a range whose steps do not add up exactly in double
// precision still ends on its highest. The unit of the lowest value is kept
// for the door to show the points in (`typed_unit`, null when bare).
struct sweep_reading {
  real lowest = 0, highest = 0, step = 0;  // in `own`
  const unit* typed_unit = nullptr;
  std::string problem;  // "has a highest value that is a pressure, ..."; empty when read
  bool read() const { return problem.empty(); }
  // How many points the range has, 1 at least.
  double points() const;
  real point(double index) const { return lowest + index * step; }
};
sweep_reading read_sweep(std::string_view text, std::string_view own, const conversion& how = {});

}  // namespace torvel::units
