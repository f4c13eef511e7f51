// Typed weather values with their units, and the checks on them.
#include <torvel/corrections/weather_inputs.h>

#include <cstdlib>
#include <span>
#include <string>

#include <torvel/corrections/air.h>

namespace torvel::corrections {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The length of the number at the start of `text`, as the "%f" prompts take
// one: a sign, digits with at most one point (at least one digit), and an
// exponent after them; 0 when it holds no digit.
std::size_t number_length(std::string_view text) {
  std::size_t length = 0, digits = 0;
  auto at = [&](std::size_t i) { return i < text.size() ? text[i] : '\0'; };
  if (at(length) == '+' || at(length) == '-') ++length;
  while (is_digit(at(length))) ++length, ++digits;
  if (at(length) == '.') {
    ++length;
    while (is_digit(at(length))) ++length, ++digits;
  }
  if (digits == 0) return 0;
  if (at(length) == 'e' || at(length) == 'E') {
    std::size_t end = length + 1;
    if (at(end) == '+' || at(end) == '-') ++end;
    if (is_digit(at(end))) {
      while (is_digit(at(end))) ++end;
      length = end;
    }
  }
  return length;
}

bool same_letters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// A unit a value may carry, with the conversion to the inner unit.
struct unit {
  std::string_view suffix;  // "" for a bare number
  real (*to_inner)(real typed);
};

// A temperature unit also has the values it accepts, in the unit typed, so
// that the edges 140F and 233.15K are taken exactly as typed.
struct temperature_unit {
  std::string_view suffix;
  real (*to_inner)(real typed);
  real lowest, highest;
};

real as_is(real typed) { return typed; }
real fahrenheit_to_celsius(real f) { return (f - 32) * 5 / 9; }
real kelvin_to_celsius(real k) { return k - zero_celsius; }
real inches_of_mercury_to_pascals(real inches) { return inches * pascals_per_inch_of_mercury; }
real hectopascals_to_pascals(real hpa) { return hpa * 100; }
real kilopascals_to_pascals(real kpa) { return kpa * 1000; }
real psi_to_pascals(real psi) { return psi * pascals_per_psi; }
real feet_to_metres(real feet) { return feet * metres_per_foot; }

const temperature_unit temperature_units[] = {
    {"", fahrenheit_to_celsius, -40, 140},
    {"F", fahrenheit_to_celsius, -40, 140},
    {"C", as_is, coldest_air, hottest_air},
    {"K", kelvin_to_celsius, coldest_air + zero_celsius, hottest_air + zero_celsius},
};
const unit pressure_units[] = {{"", inches_of_mercury_to_pascals},
                               {"inHg", inches_of_mercury_to_pascals},
                               {"hPa", hectopascals_to_pascals},
                               {"mbar", hectopascals_to_pascals},
                               {"kPa", kilopascals_to_pascals},
                               {"psi", psi_to_pascals}};
const unit humidity_units[] = {{"", as_is}, {"%", as_is}};
const unit length_units[] = {{"", feet_to_metres}, {"ft", feet_to_metres}, {"m", as_is}};
const unit bare_number[] = {{"", as_is}};

// How far, C, a dew point may come out above the temperature by the
// roundings of converting units.
const real dew_point_allowance = 0.000000001;

// The typed number and the unit after it, or the reason it cannot be read.
template <class Unit>
struct typed_value {
  real number;
  const Unit* in;
  std::string_view problem;
};

template <class Unit>
typed_value<Unit> read_value(std::string_view text, std::span<const Unit> units, std::string_view unit_problem) {
  if (text.empty()) return {0, nullptr, "is empty"};
  std::size_t length = number_length(text);
  if (length == 0) return {0, nullptr, "is not a number"};
  std::string digits(text.substr(0, length));
  real number = std::strtod(digits.c_str(), nullptr);
  if (!isfinite(number)) return {0, nullptr, "is too large a number"};
  for (const Unit& u : units)
    if (same_letters(text.substr(length), u.suffix)) return {number, &u, {}};
  return {0, nullptr, unit_problem};
}

template <class Unit>
reading converted(const typed_value<Unit>& typed) {
  if (!typed.problem.empty()) return {0, typed.problem};
  return {typed.in->to_inner(typed.number), {}};
}

}  // namespace

reading read_temperature(std::string_view text) {
  auto typed = read_value<temperature_unit>(text, temperature_units, "has a unit other than F, C or K");
  if (typed.problem.empty() && (typed.number < typed.in->lowest || typed.number > typed.in->highest))
    return {0, "is outside -40 to 60 C (-40 to 140 F)"};
  return converted(typed);
}

reading read_pressure(std::string_view text) {
  reading r = converted(read_value<unit>(text, pressure_units, "has a unit other than inHg, hPa, mbar, kPa or psi"));
  if (r.read() && !(r.value > 0)) return {0, "is not above 0"};
  return r;
}

reading read_humidity(std::string_view text) {
  reading r = converted(read_value<unit>(text, humidity_units, "has a unit other than %"));
  if (r.read() && (r.value < 0 || r.value > 100)) return {0, "is outside 0 to 100 %"};
  return r;
}

reading read_elevation(std::string_view text) {
  reading r = converted(read_value<unit>(text, length_units, "has a unit other than ft or m"));
  if (r.read() && r.value > isa_tropopause) return {0, "is above the ISA troposphere (11000 m, 36089 ft)"};
  return r;
}

reading read_horsepower(std::string_view text) {
  return converted(read_value<unit>(text, bare_number, "is not a number alone"));
}

std::variant<weather, input_problem> read_weather(const typed_weather& typed) {
  weather w{};
  if (!typed.temperature) return input_problem{"temperature", "is missing", false};
  reading t = read_temperature(*typed.temperature);
  if (!t.read()) return input_problem{"temperature", t.problem};
  w.celsius = t.value;

  std::string_view pressure_input = "pressure";
  if (typed.pressure && (typed.altimeter || typed.elevation))
    return input_problem{typed.altimeter ? "altimeter" : "elevation", "is given with --pressure", false};
  if (typed.pressure) {
    reading p = read_pressure(*typed.pressure);
    if (!p.read()) return input_problem{"pressure", p.problem};
    w.station_pressure = p.value;
  } else if (typed.altimeter && typed.elevation) {
    reading a = read_pressure(*typed.altimeter);
    if (!a.read()) return input_problem{"altimeter", a.problem};
    reading e = read_elevation(*typed.elevation);
    if (!e.read()) return input_problem{"elevation", e.problem};
    w.station_pressure = station_pressure_from_altimeter(a.value, e.value);
    pressure_input = "altimeter";
  } else if (typed.altimeter) {
    return input_problem{"elevation", "is missing (an altimeter setting needs the elevation)", false};
  } else if (typed.elevation) {
    return input_problem{"altimeter", "is missing (the elevation goes with an altimeter setting)", false};
  } else {
    return input_problem{"pressure", "is missing (or give --altimeter with --elevation)", false};
  }

  if (typed.humidity && typed.dew_point) return input_problem{"dew-point", "is given with --humidity", false};
  if (typed.humidity) {
    reading h = read_humidity(*typed.humidity);
    if (!h.read()) return input_problem{"humidity", h.problem};
    w.vapour_pressure = vapour_pressure_from_humidity(w.celsius, h.value);
  } else if (typed.dew_point) {
    reading d = read_temperature(*typed.dew_point);
    if (!d.read()) return input_problem{"dew-point", d.problem};
    // A dew point typed in another unit than the temperature may come back a
    // rounding above it; only a real excess is refused.
    if (d.value > w.celsius + dew_point_allowance) return input_problem{"dew-point", "is above the temperature"};
    w.vapour_pressure = vapour_pressure_from_dew_point(d.value);
  } else {
    return input_problem{"humidity", "is missing (or give --dew-point)", false};
  }

  // Air cannot hold more vapour than its whole pressure.
  if (!(w.vapour_pressure < w.station_pressure))
    return input_problem{pressure_input, "is not above the vapour pressure"};
  return w;
}

}  // namespace torvel::corrections
