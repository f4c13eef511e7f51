// `air` and `power-correction` from the command line.
#include "calc/double_precision.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <variant>
#include <vector>

#include "calc/messages.h"
#include "corrections/air.h"
#include "corrections/power_standards.h"
#include "corrections/weather.h"
#include "corrections/weather_inputs.h"
#include "kit/streams.h"

namespace torvel::calc {
namespace {

using corrections::air_figures;
using corrections::power_standard;
using corrections::weather;

constexpr std::string_view beyond_double = "a figure is beyond the range of double precision";

// A figure with its result's digits, as its printf conversion writes it; a
// figure that rounds to zero from below is written without the sign ("0",
// not "-0", for air a hair denser than the ISA's).
std::string figure_text(double value, std::string_view format) {
  std::string text;
  append_fixed(text, value, precision_of(format));
  // Decided on the rounded text, not on the value: -0.004 at two decimals gives "-0.00", which
  // holds nothing but '-', '0' and '.', and so becomes "0.00", while "-0.01" keeps its sign.
  if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text;
}

// "saturation-vapour-pressure" as a line of text begins: "Saturation vapour pressure".
std::string label_of(std::string_view name) {
  std::string label(name);
  for (char& c : label)
    if (c == '-') c = ' ';
  if (!label.empty() && label[0] >= 'a' && label[0] <= 'z') label[0] = static_cast<char>(label[0] - 'a' + 'A');
  return label;
}

// A figure that is not finite is refused, never written: JSON's value is
// null for it, CSV's field empty, and its text line is left out.
bool shown(double value) { return std::isfinite(value); }

// The figure as JSON's value.
std::string json_value(double value, std::string_view format) {
  return shown(value) ? figure_text(value, format) : "null";
}

// Does not test for a finite value itself: callers check with shown, before the call or before
// they use the line it went into.
void append_value(std::string& to, double value, const result_description& r) {
  to += figure_text(value, r.format);
  if (!r.unit.empty()) {
    to += ' ';
    to += r.unit;
  }
}

// The typed weather, by the inputs' names.
corrections::typed_weather typed_weather_of(const calculation_description& d,
                                            std::span<const std::optional<std::string>> typed) {
  // typed runs parallel to d.inputs: typed[i] is what was given for d.inputs[i], and empty when
  // nothing was. Names not listed here, such as "horsepower" and "standard", are passed over and
  // looked up with typed_input instead.
  corrections::typed_weather w;
  for (std::size_t i = 0; i < d.inputs.size(); ++i) {
    if (!typed[i]) continue;
    std::string_view name = d.inputs[i].name, text = *typed[i];
    if (name == "temperature") w.temperature = text;
    if (name == "pressure") w.pressure = text;
    if (name == "humidity") w.humidity = text;
    if (name == "dew-point") w.dew_point = text;
    if (name == "altimeter") w.altimeter = text;
    if (name == "elevation") w.elevation = text;
  }
  return w;
}

// The view returned points into typed's own string, so it is good only as long as typed is. An
// input that was not given and a name the calculation does not have both come back as nullopt.
std::optional<std::string_view> typed_input(const calculation_description& d,
                                            std::span<const std::optional<std::string>> typed,
                                            std::string_view name) {
  for (std::size_t i = 0; i < d.inputs.size(); ++i)
    if (d.inputs[i].name == name && typed[i]) return *typed[i];
  return std::nullopt;
}

// The line that names a refused input: its value when the value was at
// fault, or the calculation and the input when the input is missing or
// given with another.
std::string usage_line_of(const calculation_description& d, std::string_view input, std::string_view problem,
                          std::optional<std::string_view> value) {
  // With a value the line starts like `--humidity: "abc" `, without one like `air: --humidity `,
  // and the problem's words follow in both.
  std::string option = "--" + std::string(input);
  if (value) return option + ": \"" + std::string(*value) + "\" " + std::string(problem);
  return std::string(d.name) + ": " + option + " " + std::string(problem);
}

// ---- air ------------------------------------------------------------------

// The results in the order of `air_results`, in their units.
std::vector<double> air_values(const air_figures& air) {
  using namespace corrections;
  // Pascals to hectopascals, so 101325 becomes 1013.25. The division is done in real, and value()
  // turns only the quotient into a double.
  auto hpa = [](real pa) { return (pa / 100).value(); };
  auto inches = [](real pa) { return (pa / pascals_per_inch_of_mercury).value(); };
  return {hpa(air.saturation_vapour_pressure),
          inches(air.saturation_vapour_pressure),
          hpa(air.vapour_pressure),
          inches(air.vapour_pressure),
          hpa(air.dry_air_pressure),
          inches(air.dry_air_pressure),
          air.density.value(),
          (air.density * pounds_per_cubic_foot_per_kg_per_m3).value(),
          air.relative_density.value(),
          (air.density_altitude / metres_per_foot).value(),
          air.density_altitude.value()};
}

// values[i] belongs to results[i], so both must have the same length and order. Results that share
// a name must stand next to each other, because the text form joins only neighbours into one line.
std::string air_text(std::span<const result_description> results, const std::vector<double>& values,
                     output_format format) {
  std::string text;
  if (format == output_format::text) {
    // One line a figure, its units side by side: "Air density: 1.1087 kg/m3, 0.06921 lb/ft3".
    for (std::size_t first = 0, end = 0; first < results.size(); first = end) {
      std::string line = label_of(results[first].name) + ": ";
      bool whole = true;
      // Moves end past the run of results with the same name, and the outer loop then starts the
      // next line there. The two units of the saturation vapour pressure, at 0 and 1, make one
      // line and leave end at 2.
      for (end = first; end < results.size() && results[end].name == results[first].name; ++end) {
        if (end > first) line += ", ";
        append_value(line, values[end], results[end]);
        whole = whole && shown(values[end]);
      }
      // One figure that is not finite drops the whole line, its other units included.
      if (whole) text += line + "\n";
    }
    return text;
  }
  if (format == output_format::json) {
    text += "{\"name\":\"air\",\"choice\":null,\"results\":[";
    for (std::size_t i = 0; i < results.size(); ++i) {
      if (i > 0) text += ',';
      append_json_named(text, results[i]);
      // append_json_named leaves the result's object open, so the value is added and the brace
      // closed here.
      text += ",\"value\":" + json_value(values[i], results[i].format) + "}";
    }
    return text + "]}\n";
  }
  // CSV and TSV: nothing when no figure is shown, as for the other calculations.
  if (std::none_of(values.begin(), values.end(), shown)) return text;
  char separator = separator_of(format);
  append_header_line(text, results, separator);
  for (std::size_t i = 0; i < results.size(); ++i) {
    if (i > 0) text += separator;
    // The separator is written even when the figure is not, so an empty field keeps the later ones
    // under their headings.
    if (shown(values[i])) text += figure_text(values[i], results[i].format);
  }
  return text + "\n";
}

// ---- power-correction -------------------------------------------------------

struct corrected {
  // Points into what power_standards() gives, not to a copy, so a row must not outlive it.
  const power_standard* standard;
  double factor;
  double horsepower;
};

// "outside the 0.90 to 1.10 the standard allows", or nothing.
std::string warning_of(const corrected& c) {
  const power_standard& s = *c.standard;
  // A factor that is not finite gets no warning. The limits are dereferenced below, which relies
  // on outside_window being true only for a standard that has both.
  if (!shown(c.factor) || !corrections::outside_window(s, c.factor)) return {};
  return "outside the " + figure_text(s.lowest_factor->value(), "%.2f") + " to " +
         figure_text(s.highest_factor->value(), "%.2f") + " " + std::string(s.title) + " allows";
}

std::string power_text(std::span<const result_description> results, const std::vector<corrected>& rows,
                       output_format format) {
  // Taken by position: the description must list the factor first and the horsepower second.
  const result_description& factor = results[0];
  const result_description& horsepower = results[1];
  std::string text;
  if (format == output_format::text) {
    for (const corrected& c : rows) {
      // Text leaves out a standard when either figure is not finite, whereas JSON keeps it with
      // null and CSV and TSV keep it with an empty field.
      if (!shown(c.factor) || !shown(c.horsepower)) continue;
      text += std::string(c.standard->title) + ", at " + std::string(c.standard->reference) + ":\n";
      text += "  correction factor " + figure_text(c.factor, factor.format) + ", corrected horsepower ";
      append_value(text, c.horsepower, horsepower);
      text += '\n';
      std::string warning = warning_of(c);
      if (!warning.empty()) text += "  warning: the factor is " + warning + "\n";
    }
    return text;
  }
  if (format == output_format::json) {
    text += "{\"name\":\"power-correction\",\"choice\":null,\"standards\":[";
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const corrected& c = rows[i];
      // Puts each standard on a line of its own, with the comma ending the line before.
      text += i > 0 ? ",\n" : "\n";
      text += "{\"standard\":";
      append_json_string(text, c.standard->key);
      text += ",\"title\":";
      append_json_string(text, c.standard->title);
      text += ",\"reference\":";
      append_json_string(text, c.standard->reference);
      text += ",\"results\":[";
      append_json_named(text, factor);
      text += ",\"value\":" + json_value(c.factor, factor.format) + "},";
      append_json_named(text, horsepower);
      text += ",\"value\":" + json_value(c.horsepower, horsepower.format) + "}],\"warning\":";
      std::string warning = warning_of(c);
      if (warning.empty()) {
        text += "null";
      } else {
        append_json_string(text, warning);
      }
      text += '}';
    }
    return text + "\n]}\n";
  }
  // Also true when there are no rows, so a header never stands alone.
  if (std::none_of(rows.begin(), rows.end(), [](const corrected& c) { return shown(c.factor) || shown(c.horsepower); }))
    return text;
  char separator = separator_of(format);
  // The first word has to be a std::string: a literal plus a char would move a pointer instead of
  // joining text. The same goes for the separator before "warning" below.
  text += std::string("standard") + separator + "title" + separator + "reference" + separator;
  append_heading(text, factor);
  text += separator;
  append_heading(text, horsepower);
  text += std::string(1, separator) + "warning\n";
  for (const corrected& c : rows) {
    append_field(text, c.standard->key, format);
    text += separator;
    append_field(text, c.standard->title, format);
    text += separator;
    append_field(text, c.standard->reference, format);
    text += separator;
    if (shown(c.factor)) text += figure_text(c.factor, factor.format);
    text += separator;
    if (shown(c.horsepower)) text += figure_text(c.horsepower, horsepower.format);
    text += separator;
    // Written for every row, empty when there is no warning, so that all rows have the same number
    // of fields.
    append_field(text, warning_of(c), format);
    text += '\n';
  }
  return text;
}

}  // namespace

// Returns 0 when every figure is finite, 1 when one is not, and usage_status when an input is
// refused. Only in the last case is usage_line set, and then nothing has been written to the
// results. For a power correction "horsepower" must have been typed, as it is read without a test.
int run_in_double_precision(const calculation_description& d, output_format format,
                            std::span<const std::optional<std::string>> typed, std::string& usage_line) {
  auto read = corrections::read_weather(typed_weather_of(d, typed));
  if (const auto* problem = std::get_if<corrections::input_problem>(&read)) {
    std::optional<std::string_view> value;
    // The typed value is quoted only when it was itself at fault; otherwise value stays empty and
    // the line names the calculation instead.
    if (problem->of_value) value = typed_input(d, typed, problem->input);
    usage_line = usage_line_of(d, problem->input, problem->problem, value);
    return usage_status;
  }
  const weather& w = std::get<weather>(read);

  std::string text;
  bool all_finite = true;
  // Any calculation other than air is worked out as the power correction.
  if (d.name == corrections::air_calc.name) {
    air_figures air = corrections::air_at(w.celsius, w.station_pressure, w.vapour_pressure);
    std::vector<double> values = air_values(air);
    all_finite = std::all_of(values.begin(), values.end(), shown);
    text = air_text(d.results, values, format);
  } else {
    std::string_view typed_horsepower = *typed_input(d, typed, "horsepower");
    corrections::reading horsepower = corrections::read_horsepower(typed_horsepower);
    if (!horsepower.read()) {
      usage_line = usage_line_of(d, "horsepower", horsepower.problem, typed_horsepower);
      return usage_status;
    }
    // The third member is the dry air's share of the pressure: the station pressure less the water
    // vapour's.
    corrections::observed_air air{w.celsius, w.station_pressure, w.station_pressure - w.vapour_pressure};
    std::optional<std::string_view> only = typed_input(d, typed, "standard");
    std::vector<corrected> rows;
    for (const power_standard& s : corrections::power_standards()) {
      // Without a typed standard each one gets a row; with it, only the one whose key is equal.
      if (only && s.key != *only) continue;
      real factor = s.factor(air);
      // The horsepower is worked out from factor as a real, not from the double kept in the row,
      // so that rounding does not enter it.
      rows.push_back({&s, factor.value(), corrections::corrected_horsepower(horsepower.value, factor).value()});
      all_finite = all_finite && shown(rows.back().factor) && shown(rows.back().horsepower);
    }
    text = power_text(d.results, rows, format);
  }
  // For format none the text was built in the CSV form and is dropped here, but figures that are
  // not finite still decide the exit status.
  if (format != output_format::none) result_stream().write(text);
  if (all_finite) return 0;
  // The figures that could be shown go out before the message, so that the two keep this order
  // where both streams end up in the same place.
  flush_results();
  say("No result: " + std::string(beyond_double) + ".");
  return 1;
}

}  // namespace torvel::calc
