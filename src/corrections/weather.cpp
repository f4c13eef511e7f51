// `air` and `power-correction`: the typed weather read with its units, the
// figures worked out in double precision, reported as lines of text and as
// figures for the records.
#include <torvel/corrections/weather.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <variant>
#include <vector>

#include <torvel/corrections/air.h>
#include <torvel/corrections/power_standards.h>
#include <torvel/corrections/weather_inputs.h>
#include <torvel/kit/fixed_format.h>
#include <torvel/kit/real_report.h>

namespace torvel::corrections {
namespace {

// A figure with its result's digits, as its printf conversion writes it, and
// a result's name as a line begins: kit/real_report.h, as the records write them.
std::string figure_text(double value, std::string_view format) { return real_figure_text(value, format); }

void append_value(std::string& to, double value, const result_description& r) {
  to += figure_text(value, r.format);
  if (!r.unit.empty()) {
    to += ' ';
    to += r.unit;
  }
}

// The typed weather, by the inputs' names; the first six inputs of both
// calculations are the weather's.
typed_weather typed_weather_of(std::span<const input_description> inputs, input_values in) {
  typed_weather w;
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    if (!in[i].given) continue;
    std::string_view name = inputs[i].name, text = in[i].text;
    if (name == "temperature") w.temperature = text;
    if (name == "pressure") w.pressure = text;
    if (name == "humidity") w.humidity = text;
    if (name == "dew-point") w.dew_point = text;
    if (name == "altimeter") w.altimeter = text;
    if (name == "elevation") w.elevation = text;
  }
  return w;
}

// The weather, or null when an input was refused (said to `out`).
const weather* read_or_refuse(std::span<const input_description> inputs, input_values in, result_sink& out,
                              weather& into) {
  auto read = read_weather(typed_weather_of(inputs, in));
  if (const auto* problem = std::get_if<input_problem>(&read)) {
    out.input_refused(problem->input, problem->problem, problem->of_value);
    return nullptr;
  }
  into = std::get<weather>(read);
  return &into;
}

// "outside the 0.90 to 1.10 the standard allows", or nothing.
std::string warning_of(const power_standard& s, double factor) {
  if (!outside_window(s, factor)) return {};
  return "outside the " + figure_text(s.lowest_factor->value(), "%.2f") + " to " +
         figure_text(s.highest_factor->value(), "%.2f") + " " + std::string(s.title) + " allows";
}

}  // namespace

void compute_air(input_values in, result_sink& out) {
  weather w;
  if (read_or_refuse(air_inputs, in, out, w) == nullptr) return;
  air_figures air = air_at(w.celsius, w.station_pressure, w.vapour_pressure);
  auto hpa = [](real pa) { return (pa / 100).value(); };
  auto inches = [](real pa) { return (pa / pascals_per_inch_of_mercury).value(); };
  // In the order of `air_results`, in their units.
  const double values[] = {hpa(air.saturation_vapour_pressure),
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
  static_assert(std::size(values) == std::size(air_results));
  // One line a figure, its units side by side: "Air density: 1.1087 kg/m3, 0.06921 lb/ft3".
  bool present[std::size(values)];
  std::fill(std::begin(present), std::end(present), true);
  report_results(out, air_results, values, present);
}

void compute_power_correction(input_values in, result_sink& out) {
  weather w;
  if (read_or_refuse(power_correction_inputs, in, out, w) == nullptr) return;
  const input_value& typed_horsepower = in[6];
  reading horsepower = read_horsepower(typed_horsepower.text);
  if (!horsepower.read()) {
    out.input_refused("horsepower", horsepower.problem, true);
    return;
  }
  const input_value& only = in[7];
  observed_air air{w.celsius, w.station_pressure, w.station_pressure - w.vapour_pressure};
  const result_description& factor_column = power_correction_columns[3];
  const result_description& horsepower_column = power_correction_columns[4];
  out.headers("");
  bool all_finite = true;
  for (const power_standard& s : power_standards()) {
    if (only.given && !same_word(s.key, only.text)) continue;
    double factor = s.factor(air).value();
    double corrected = corrected_horsepower(horsepower.value, factor).value();
    bool shown_factor = std::isfinite(factor), shown_horsepower = std::isfinite(corrected);
    all_finite = all_finite && shown_factor && shown_horsepower;
    std::string warning = shown_factor ? warning_of(s, factor) : std::string();
    // A standard whose figures are not both finite gets no text, and a row
    // with the missing field empty.
    if (shown_factor && shown_horsepower) {
      std::string text = std::string(s.title) + ", at " + std::string(s.reference) + ":\n";
      text += "  correction factor " + figure_text(factor, factor_column.format) + ", corrected horsepower ";
      append_value(text, corrected, horsepower_column);
      text += '\n';
      if (!warning.empty()) text += "  warning: the factor is " + warning + "\n";
      out.text(text);
    }
    const cell row[] = {s.key, s.title, s.reference, shown_factor ? cell(factor) : cell(),
                        shown_horsepower ? cell(corrected) : cell(),
                        warning.empty() ? cell() : cell(std::string_view(warning))};
    static_assert(std::size(row) == std::size(power_correction_columns));
    out.real_row(row);
  }
  if (!all_finite) out.refused(beyond_double);
}

}  // namespace torvel::corrections
