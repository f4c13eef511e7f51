/*
 * Carries typed values, refusals and double-precision results between a calculation and its
 * result_sink. A typed value becomes a real, or its refusal is told to the sink. Results go out as
 * one block of text, then as separate figures, then as a single refusal if a present one was not
 * finite. The decimals come from each result's printf conversion, and no state is kept between
 * calls.
 */
#include <torvel/kit/real_report.h>

#include <cmath>
#include <vector>

#include <torvel/kit/figures.h>
#include <torvel/kit/fixed_format.h>

namespace torvel {
// Reads only the digits after the point: "%8.3f" gives 3, and "%.f" gives 0, as printf has it.
int figure_digits(std::string_view conversion) {
  std::size_t point = conversion.find('.');
  if (point == std::string_view::npos) return 6;
  int precision = 0;
  for (std::size_t i = point + 1; i < conversion.size() && conversion[i] >= '0' && conversion[i] <= '9'; ++i)
    precision = precision * 10 + (conversion[i] - '0');
  return precision;
}

std::string real_figure_text(double value, std::string_view format) {
  int digits = figure_digits(format);
  std::string text(detail::widest_number(digits), '\0');
  text.resize(static_cast<std::size_t>(detail::put_fixed_digits(text.data(), value, digits) - text.data()));
  if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text;
}

std::string field(std::string text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string label_of(std::string_view name) {
  std::string label(name);
  for (char& c : label)
    if (c == '-') c = ' ';
  if (!label.empty() && label[0] >= 'a' && label[0] <= 'z') label[0] = static_cast<char>(label[0] - 'a' + 'A');
  return label;
}

std::optional<real> read_real(const input_description& in, const input_value& typed, result_sink& out,
                              const units::conversion& how) {
  if (!typed.given) return std::nullopt;
  units::reading r = units::read_value(typed.text, in.unit, how);
  if (!r.read()) {
    out.input_refused(in.name, r.problem, true);
    return std::nullopt;
  }
  return r.value;
}

void report_refusal(result_sink& out, const refusal& r) {
  if (r.input.empty()) {
    out.refused(r.cause);
  } else {
    // A fault of a value given follows the value ("--bore: "0" is not above
    // 0"); an input missing, or one missing its partner, follows the option.
    bool of_value = !r.value.empty() || r.cause.find("missing") == std::string::npos;
    out.input_refused(r.input, r.cause, of_value);
  }
}

void report_results(result_sink& out, std::span<const result_description> results, std::span<const double> values,
                    std::span<const bool> present, std::string_view note) {
  std::string text;
  bool all_finite = true;
  for (std::size_t first = 0, end = 0; first < results.size(); first = end) {
    std::string line = label_of(results[first].name) + ": ";
    bool whole = true, any = false;
    // Neighbours of the same name share a line, so a result given in two units must stand side by
    // side in the description. One present value that is not finite drops the whole line.
    for (end = first; end < results.size() && results[end].name == results[first].name; ++end) {
      if (!present[end]) continue;
      if (any) line += ", ";
      any = true;
      line += real_figure_text(values[end], results[end].format);
      if (!results[end].unit.empty()) line += " " + std::string(results[end].unit);
      whole = whole && std::isfinite(values[end]);
    }
    if (any && whole) text += line + "\n";
    all_finite = all_finite && whole;
  }
  out.text(text + std::string(note));
  // Each figure goes out under its own index, so a finite one still reaches the records when its
  // line was dropped because of its partner.
  for (std::size_t i = 0; i < values.size(); ++i)
    if (present[i] && std::isfinite(values[i])) out.real_figures(i, values.subspan(i, 1));
  if (!all_finite) out.refused(beyond_double);
}

}  // namespace torvel
