// The weather as a user types it: each value with its unit after the number
// (77F, 25C, 298.15K, 29.92inHg, 1013hPa, 1013mbar, 101.3kPa, 14.7psi, 40%,
// 1200ft, 366m), read into the units air.h works in, and the checks that keep
// the vapour equations within their range.
//
// A bare number is in degrees Fahrenheit, inches of mercury, percent or feet.
// Units are matched without regard to case. The number itself is read as
// the interactive prompts read one: a sign, digits with at most one point and
// an exponent, and nothing else.
#pragma once

#include <optional>
#include <string_view>
#include <variant>

#include <torvel/kit/real.h>

namespace torvel::corrections {

// A value typed for one input, in the inner unit, or why it was refused.
struct reading {
  real value;
  std::string_view problem;  // empty when the value was read
  bool read() const { return problem.empty(); }
};

reading read_temperature(std::string_view text);  // C, from -40 C to 60 C
reading read_pressure(std::string_view text);     // Pa, above 0
reading read_humidity(std::string_view text);     // percent, 0 to 100
reading read_elevation(std::string_view text);    // m, up to the ISA tropopause
reading read_horsepower(std::string_view text);   // a bare number

// The inputs of the air as typed, each left out when not given. Exactly one
// of the pressure and the altimeter setting (the latter with the elevation),
// and exactly one of the humidity and the dew point.
struct typed_weather {
  std::optional<std::string_view> temperature = std::nullopt;
  std::optional<std::string_view> pressure = std::nullopt;
  std::optional<std::string_view> humidity = std::nullopt;
  std::optional<std::string_view> dew_point = std::nullopt;
  std::optional<std::string_view> altimeter = std::nullopt;
  std::optional<std::string_view> elevation = std::nullopt;
};

// The air the typed weather stands for.
struct weather {
  real celsius;
  real station_pressure;  // Pa
  real vapour_pressure;   // Pa
};

// The first input refused: its name as the command line spells it
// (`dew-point`) and what was wrong, to follow the value typed ("120%" is
// outside ...) or, when the fault is no value of its own, the input's name
// (--humidity is missing ...).
struct input_problem {
  std::string_view input;
  std::string_view problem;
  bool of_value = true;
};

std::variant<weather, input_problem> read_weather(const typed_weather& typed);

}  // namespace torvel::corrections
