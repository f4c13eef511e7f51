// Typed values with their units, converted to a calculation's own unit.
#include <torvel/kit/units.h>

#include <cmath>
#include <cstdlib>
#include <utility>

namespace torvel::units {

namespace {

// Each factor is the unit's size in its kind's base unit, the one with factor 1 (mm, cc, km/h, kg,
// Pa, m3/h; watts for power and g/h for fuel flow have no row). Temperatures carry 1 only as a
// filler, because their scales also differ by an offset. Symbols match without regard to case, so
// no two rows may differ by case alone. Messages list symbols in this order.
const unit every_unit[] = {
    {"in", quantity::length, millimetres_per_inch},
    {"mm", quantity::length, 1},
    {"cm", quantity::length, 10},
    {"ft", quantity::length, millimetres_per_foot},
    {"m", quantity::length, 1000},
    {"ci", quantity::volume, cc_per_cubic_inch},
    {"cc", quantity::volume, 1},
    {"L", quantity::volume, 1000},
    {"mph", quantity::speed, kilometres_per_mile},
    {"km/h", quantity::speed, 1},
    {"lb", quantity::weight, kilograms_per_pound},
    {"kg", quantity::weight, 1},
    {"hp", quantity::power, watts_per_horsepower},
    {"kW", quantity::power, 1000},
    {"PS", quantity::power, watts_per_metric_horsepower},
    {"psi", quantity::pressure, pascals_per_psi},
    {"bar", quantity::pressure, 100000},
    {"kPa", quantity::pressure, 1000},
    {"hPa", quantity::pressure, 100},
    {"mbar", quantity::pressure, 100},
    {"inHg", quantity::pressure, pascals_per_inch_of_mercury},
    {"Pa", quantity::pressure, 1},
    {"F", quantity::temperature, 1},
    {"C", quantity::temperature, 1},
    {"K", quantity::temperature, 1},
    {"cfm", quantity::flow, cubic_metres_per_hour_per_cfm},
    {"m3/h", quantity::flow, 1},
    {"lb/h", quantity::fuel_flow, grams_per_pound},
    // Its factor, g/h, is the fuel's density x 60 (factor_of).
    {"cc/min", quantity::fuel_flow, 0},
};

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The lengths are compared first because the loop indexes both texts by the size of `a`; "m"
// therefore never matches "mm".
bool same_symbol(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

// A factor of 0 marks the one unit whose size depends on the fuel. At a density of 0.75 g/cc, 1
// cc/min is 0.75 x 60 = 45 g/h.
real factor_of(const unit& u, const conversion& how) {
  if (u.kind == quantity::fuel_flow && u.factor == 0) return how.fuel_density * 60;
  return u.factor;
}

// Celsius is the meeting point of the three scales, so one function in and one out cover each
// pair. 212 F gives (212 - 32) x 5 / 9 = 100.
real to_celsius(real value, const unit& from) {
  if (same_symbol(from.symbol, "F")) return (value - 32) * 5 / 9;
  if (same_symbol(from.symbol, "K")) return value - 273.15;
  return value;
}

real from_celsius(real celsius, const unit& to) {
  if (same_symbol(to.symbol, "F")) return celsius * 9 / 5 + 32;
  if (same_symbol(to.symbol, "K")) return celsius + 273.15;
  return celsius;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// How many characters of `text` form the number at its start, as "%f" takes
// one: a sign, digits with at most one point (one digit at least), then an
// exponent only when a digit follows its letter and sign; 0 for no number.
std::size_t number_length(std::string_view text) {
  // "1.5e3mm" gives 5, "5.5.1" gives 3 at the second point, and "12e" gives 2, which leaves the
  // "e" to be judged as a unit.
  std::size_t end = 0;
  if (end < text.size() && (text[end] == '+' || text[end] == '-')) ++end;
  bool point = false;
  std::size_t digits = 0;
  for (; end < text.size(); ++end) {
    if (is_digit(text[end])) {
      ++digits;
    } else if (text[end] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  // Digits are counted apart from `end`, which a lone sign or point has already moved: "-." is no
  // number.
  if (digits == 0) return 0;
  if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
    std::size_t exponent = end + 1;
    if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
    if (exponent < text.size() && is_digit(text[exponent])) {
      while (exponent < text.size() && is_digit(text[exponent])) ++exponent;
      end = exponent;
    }
  }
  return end;
}

// What an input whose own unit is `own` takes: "a length (in, mm, cm, ft,
// m)", "a number of rpm", "a number of degrees", "a bare number".
std::string what_it_takes(std::string_view own) {
  // A symbol in the table is answered with its whole kind, since each of those units is accepted;
  // one outside it, such as "rpm", falls through to the wording below.
  if (const unit* u = own.empty() ? nullptr : find_unit(own))
    return "a " + std::string(quantity_name(u->kind)) + " (" + symbols_of(u->kind) + ")";
  if (own.empty()) return "a bare number";
  // A symbol read aloud where its word says it better.
  constexpr std::pair<std::string_view, std::string_view> words[] = {{"deg", "degrees"}, {"s", "seconds"},
                                                                     {"%", "percent"}};
  for (const auto& [symbol, word] : words)
    if (own == symbol) return "a number of " + std::string(word);
  return "a number of " + std::string(own);
}

// The value read, not yet checked to be finite.
reading read_any_value(std::string_view text, std::string_view own, const conversion& how) {
  reading r;
  if (text.empty()) {
    r.problem = "is empty";
    return r;
  }
  std::size_t length = number_length(text);
  if (length == 0) {
    r.problem = "is not a number";
    return r;
  }
  // Only the measured characters are passed on, because strtod by itself would also take "inf",
  // "nan" and hexadecimal. The copy supplies the terminating null that a string_view does not
  // promise.
  r.typed = std::strtod(std::string(text.substr(0, length)).c_str(), nullptr);
  r.value = r.typed;
  std::string_view symbol = text.substr(length);
  while (!symbol.empty() && symbol.front() == ' ') symbol.remove_prefix(1);
  // A number without a unit is taken to be in the input's own unit already.
  if (symbol.empty()) return r;

  const unit* own_unit = own.empty() ? nullptr : find_unit(own);
  const unit* typed_unit = find_unit(symbol);
  // The input's own symbol is tried before the table's verdict counts, so "6500 rpm" is accepted
  // although rpm has no row; `own_unit` is null then and the value stays as typed.
  if (!own.empty() && same_symbol(symbol, own)) {
    r.typed_unit = own_unit;
  } else if (!typed_unit && own.empty()) {
    r.problem = "is not a number alone";
  } else if (!typed_unit) {
    r.problem = "has a unit other than " + (own_unit ? symbols_of(own_unit->kind) : std::string(own));
  } else if (!own_unit || typed_unit->kind != own_unit->kind) {
    // For an input in inches, "5 psi" ends here as "is a pressure, not a length (in, mm, cm, ft,
    // m)", while "5 rpm" is caught one branch earlier as an unknown unit.
    r.problem = "is a " + std::string(quantity_name(typed_unit->kind)) + ", not " + what_it_takes(own);
  } else {
    r.typed_unit = typed_unit;
    r.value = convert(r.typed, *typed_unit, *own_unit, how);
  }
  return r;
}

}  // namespace

std::span<const unit> known_units() { return every_unit; }

// The pointer leads into the constant table, so it stays valid for the whole run; null means that
// no row matches.
const unit* find_unit(std::string_view symbol) {
  for (const unit& u : every_unit)
    if (same_symbol(u.symbol, symbol)) return &u;
  return nullptr;
}

std::string_view quantity_name(quantity kind) {
  switch (kind) {
    case quantity::length: return "length";
    case quantity::volume: return "volume";
    case quantity::speed: return "speed";
    case quantity::weight: return "weight";
    case quantity::power: return "power";
    case quantity::pressure: return "pressure";
    case quantity::temperature: return "temperature";
    case quantity::flow: return "flow";
    case quantity::fuel_flow: return "fuel flow";
    case quantity::other: break;
  }
  return "number";
}

std::string symbols_of(quantity kind) {
  std::string symbols;
  for (const unit& u : every_unit) {
    if (u.kind != kind) continue;
    if (!symbols.empty()) symbols += ", ";
    symbols += u.symbol;
  }
  return symbols;
}

// Null stays null, and a unit without a pair, such as "mm" or "bar", is its own counterpart. The
// exact comparison relies on `own` having the table's spelling.
const unit* metric_counterpart(const unit* own) {
  if (!own) return nullptr;
  struct pair {
    std::string_view from, to;
  };
  static constexpr pair counterparts[] = {{"in", "mm"},  {"ft", "m"},    {"ci", "cc"},      {"L", "cc"},
                                          {"mph", "km/h"}, {"lb", "kg"},  {"hp", "kW"},      {"PS", "kW"},
                                          {"psi", "bar"},  {"kPa", "bar"}, {"hPa", "bar"},    {"mbar", "bar"},
                                          {"inHg", "bar"}, {"Pa", "bar"},  {"F", "C"},        {"K", "C"},
                                          {"cfm", "m3/h"}, {"lb/h", "cc/min"}};
  for (const pair& p : counterparts)
    if (p.from == own->symbol) return find_unit(p.to);
  return own;
}

// Goes through the kind's base unit: 1 bar to kPa is 1 x 100000 / 1000 = 100. Both units must be
// of one kind, which is not checked here; `read_any_value` compares the kinds before it calls.
real convert(real value, const unit& from, const unit& to, const conversion& how) {
  // The same unit returns the value untouched, as multiplying and dividing by a factor could
  // change its last digits.
  if (&from == &to || same_symbol(from.symbol, to.symbol)) return value;
  if (from.kind == quantity::temperature) return from_celsius(to_celsius(value, from), to);
  real from_factor = factor_of(from, how), to_factor = factor_of(to, how);
  if (from_factor != 1) value = value * from_factor;
  if (to_factor != 1) value = value / to_factor;
  return value;
}

// For a size rather than a point on a scale, so the 32 degree offset must stay out: a step of 10 C
// is 18 F, where `convert` would give 50.
real convert_difference(real value, const unit& from, const unit& to, const conversion& how) {
  if (from.kind != quantity::temperature) return convert(value, from, to, how);
  if (&from == &to || same_symbol(from.symbol, to.symbol)) return value;
  // A kelvin and a degree Celsius are the same size, a degree Fahrenheit 5/9 of them.
  if (same_symbol(from.symbol, "F")) value = value * 5 / 9;
  if (same_symbol(to.symbol, "F")) value = value * 9 / 5;
  return value;
}

reading read_value(std::string_view text, std::string_view own, const conversion& how) {
  reading r = read_any_value(text, own, how);
  // Tested after the conversion, so a number that overflows in either the reading or the
  // conversion is caught, and an earlier problem keeps its own message.
  if (r.read() && !isfinite(r.value)) r.problem = "is too large a number";
  return r;
}

stored_reading read_stored_value(std::string_view text, std::string_view own, const conversion& how) {
  // Starts from the unchecked reading, so a number too large is not refused here; the value stays
  // 0 when nothing could be read.
  stored_reading s{0, read_any_value(text, own, how)};
  // One rounding, double to single precision, as the interactive reader stores an answer.
  if (s.read()) s.value = static_cast<float>(s.as_read.value.value());
  return s;
}

double sweep_reading::points() const {
  // A billionth of a step of allowance, for steps that do not add up exactly.
  const real allowance = 0.000000001;
  // The step must be above 0, as `read_sweep` demands. In 0:0.3:0.1 the division falls just short
  // of 3 in double precision; the allowance lifts it over, giving 3 + 1 = 4 points instead of 3.
  return floor((highest - lowest) / step + allowance).value() + 1;
}

sweep_reading read_sweep(std::string_view text, std::string_view own, const conversion& how) {
  sweep_reading s;
  std::size_t first = text.find(':');
  // Without a first colon the second search is skipped, because npos + 1 would wrap round to 0.
  std::size_t second = first == std::string_view::npos ? first : text.find(':', first + 1);
  if (second == std::string_view::npos || text.find(':', second + 1) != std::string_view::npos) {
    s.problem = "is not LOWEST:HIGHEST:STEP";
    return s;
  }
  const char* names[] = {"lowest value", "highest value", "step"};
  std::string_view parts[] = {text.substr(0, first), text.substr(first + 1, second - first - 1),
                              text.substr(second + 1)};
  real* into[] = {&s.lowest, &s.highest, &s.step};
  const unit* own_unit = own.empty() ? nullptr : find_unit(own);
  // Each part may carry its own unit, and the first bad one ends the reading. For an input in C,
  // "32F:212F:18F" becomes 0, 100 and a step of 10, which makes 11 points.
  for (int i = 0; i < 3; ++i) {
    reading r = read_value(parts[i], own, how);
    if (!r.read()) {
      s.problem = "has a " + std::string(names[i]) + " that " + r.problem;
      return s;
    }
    *into[i] = r.value;
    // The step is a size, not a point of the scale.
    if (i == 2 && r.typed_unit && own_unit) *into[i] = convert_difference(r.typed, *r.typed_unit, *own_unit, how);
    // The unit typed with the lowest value stands for the whole sweep.
    if (i == 0) s.typed_unit = r.typed_unit;
  }
  // Written as a negation so that a step that is not a number would fail too. A highest value
  // equal to the lowest is allowed and gives one point.
  if (!(s.step > 0)) s.problem = "has a step not above 0";
  else if (s.highest < s.lowest) s.problem = "has a highest value below its lowest";
  return s;
}

}  // namespace torvel::units
