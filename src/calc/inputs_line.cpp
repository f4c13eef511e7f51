/*
 * Turns the inputs a user typed into one list, from which both the text line and the record fields
 * are written. A value is read as a key, as a number with a unit or as a tire size, and what none
 * of these can read is passed on as typed. `shown` keeps the user's own number and unit for a
 * person to check, while `value` holds the figure in the calculation's unit for records.
 */
#include <torvel/calc/inputs_line.h>

#include <charconv>
#include <cstdio>

#include <torvel/calc/units_option.h>
#include <torvel/drivetrain/tire_size.h>
#include <torvel/kit/real_report.h>
#include <torvel/kit/units.h>

namespace torvel::calc {
namespace {

// The number at the start of a typed value, as typed ("29.4" of "29.4F").
std::string_view typed_number(std::string_view text) {
  std::size_t end = 0;
  if (end < text.size() && (text[end] == '+' || text[end] == '-')) ++end;
  while (end < text.size() && ((text[end] >= '0' && text[end] <= '9') || text[end] == '.')) ++end;
  // An e counts as an exponent only when a digit follows it and its optional sign: "5e-3" is kept
  // whole, while "5ex" gives "5".
  if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
    std::size_t exponent = end + 1;
    if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
    if (exponent < text.size() && text[exponent] >= '0' && text[exponent] <= '9') {
      while (exponent < text.size() && text[exponent] >= '0' && text[exponent] <= '9') ++exponent;
      end = exponent;
    }
  }
  return text.substr(0, end);
}

std::string shortest(double value) {
  char buffer[32];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return error == std::errc() ? std::string(buffer, end) : std::string();
}

std::string one_decimal(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.1f", value);
  std::string text = buffer;
  // A value such as -0.04 rounds to "-0.0", so the sign is dropped.
  if (text == "-0.0") text = "0.0";
  return text;
}

}  // namespace

std::vector<understood_input> understood_inputs(const calculation_description& d, input_values in) {
  std::vector<understood_input> understood;
  for (std::size_t i = 0; i < d.inputs.size() && i < in.size(); ++i) {
    const input_description& described = d.inputs[i];
    if (!in[i].given) continue;
    understood_input u;
    u.name = described.name;
    u.unit = described.unit;
    if (described.kind == input_kind::key) {
      // Cleared so that the JSON form quotes the word instead of writing it as a number.
      u.number = false;
      u.shown = in[i].text;
      u.value = in[i].text;
      understood.push_back(std::move(u));
      continue;
    }
    // This reading comes first, so a diameter typed as a plain number is not tried as a tire size.
    units::reading r = units::read_value(in[i].text, described.unit);
    if (!r.read() && is_tire_diameter(described)) {
      // A tire size: as typed, and the diameter it stands for.
      drivetrain::tire_diameter_reading tire = drivetrain::read_tire_diameter(in[i].text);
      if (tire.read()) {
        u.shown = std::string(in[i].text) + " (" + real_figure_text(tire.length.value.value(), "%.2f") + " in)";
        u.value = shortest(tire.length.value.value());
        understood.push_back(std::move(u));
        continue;
      }
    }
    if (!r.read()) {
      // A list of gears or a tire size: shown as typed, for the calculation
      // to read or refuse.
      u.number = false;
      u.shown = in[i].text;
      u.value = in[i].text;
      understood.push_back(std::move(u));
      continue;
    }
    // A bare number takes the calculation's unit: "29.4" for an input in F is shown as "29.4 F".
    std::string_view unit = r.typed_unit != nullptr ? r.typed_unit->symbol : described.unit;
    u.shown = std::string(typed_number(in[i].text));
    if (!unit.empty()) u.shown += " " + std::string(unit);
    // A temperature is shown in the other scale too: a bare number is
    // Fahrenheit, which is what is most often misread.
    const units::unit* typed = units::find_unit(unit);
    if (typed != nullptr && typed->kind == units::quantity::temperature) {
      const units::unit* other = units::find_unit(typed->symbol == "C" ? "F" : "C");
      // Converted from the figure as typed: 29.4 F is (29.4 - 32) * 5 / 9 = -1.44, shown as -1.4
      // C.
      u.shown += " (" + one_decimal(units::convert(r.typed, *typed, *other).value()) + " " +
                 std::string(other->symbol) + ")";
    }
    // In the calculation's unit whatever unit was typed, to agree with the unit in the record's
    // header.
    u.value = shortest(r.value.value());
    understood.push_back(std::move(u));
  }
  return understood;
}

std::string inputs_line(const std::vector<understood_input>& inputs) {
  if (inputs.empty()) return {};
  std::string line = "Inputs: ";
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    if (i > 0) line += ", ";
    line += inputs[i].name + " " + inputs[i].shown;
  }
  return line + "\n";
}

// Header and record end in a separator and the JSON starts with a comma, so each joins straight on
// to its neighbour. With no inputs the first two are empty, but the JSON is still ,"inputs":{}.
leading_fields inputs_as_fields(const std::vector<understood_input>& inputs, output_format format) {
  leading_fields f;
  char separator = separator_of(format);
  f.json = ",\"inputs\":{";
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    const understood_input& u = inputs[i];
    append_heading(f.header, {u.name, u.unit, ""});
    f.header += separator;
    append_field(f.record, u.value, format);
    f.record += separator;
    if (i > 0) f.json += ',';
    append_json_string(f.json, u.name);
    f.json += ":{\"value\":";
    if (u.number) {
      f.json += u.value;
    } else {
      append_json_string(f.json, u.value);
    }
    f.json += ",\"unit\":";
    append_json_string(f.json, u.unit);
    f.json += '}';
  }
  f.json += '}';
  return f;
}

}  // namespace torvel::calc
