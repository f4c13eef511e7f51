#include <torvel/calc/units_option.h>

#include <torvel/drivetrain/tire_size.h>

namespace torvel::calc {
namespace {

struct spelled {
  std::string_view described, symbol;
};
// The units the descriptions of the menus' calculations spell out, and the
// kit's symbols for them.
constexpr spelled spellings[] = {
    {"inches", "in"},         {"cubic inches", "ci"},       {"millimetres", "mm"},  {"ft", "ft"},
    {"feet", "ft"},           {"HP", "hp"},                 {"CFM", "cfm"},         {"MPH", "mph"},
    {"PSI", "psi"},           {"pounds", "lb"},             {"inches of mercury", "inHg"},
    {"degrees Fahrenheit", "F"}, {"percent", "%"},
};

// What follows the number at the start of `text`, spaces before it skipped;
// empty for a bare number or one with spaces after it only.
std::string_view after_number(std::string_view text) {
  std::size_t end = 0;
  if (end < text.size() && (text[end] == '+' || text[end] == '-')) ++end;
  while (end < text.size() && ((text[end] >= '0' && text[end] <= '9') || text[end] == '.' || text[end] == 'e' ||
                               text[end] == 'E' || ((text[end] == '+' || text[end] == '-') && end > 0 &&
                                                    (text[end - 1] == 'e' || text[end - 1] == 'E'))))
    ++end;
  std::string_view rest = text.substr(end);
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  return rest;
}

// Whether `text` ends in a unit the kit knows, or in the input's own unit
// written out: only then is it read as a value with a unit.
bool carries_unit(std::string_view text, std::string_view own) {
  std::string_view rest = after_number(text);
  if (rest.empty() || rest.size() == text.size()) return false;
  if (units::find_unit(rest) != nullptr) return true;
  if (own.size() != rest.size() || own.empty()) return false;
  return same_word(own, rest);
}

}  // namespace

std::string_view own_symbol(std::string_view described_unit) {
  for (const spelled& s : spellings)
    if (s.described == described_unit) return s.symbol;
  return described_unit;
}

bool is_tire_diameter(const input_description& in) { return in.name == "tire-diameter"; }

std::string units_help(const input_description& in) {
  std::string help;
  if (in.kind != input_kind::key) {
    if (const units::unit* own = units::find_unit(own_symbol(in.unit)))
      help = "; a number may carry one of: " + units::symbols_of(own->kind);
  }
  if (is_tire_diameter(in)) help += ", or be a tire size (275/40R17, 31x10.50R15)";
  return help;
}

std::optional<unit_reading> read_with_unit(const input_description& in, std::string_view text) {
  if (is_tire_diameter(in) && !text.empty() &&
      ((text.front() >= 'A' && text.front() <= 'Z') || (text.front() >= 'a' && text.front() <= 'z') ||
       after_number(text).starts_with('/') || after_number(text).starts_with('x') ||
       after_number(text).starts_with('X'))) {
    drivetrain::stored_tire_diameter tire = drivetrain::read_stored_tire_diameter(text);
    return unit_reading{tire.value, tire.read() ? std::string() : tire.as_read.length.problem};
  }
  std::string_view own = own_symbol(in.unit);
  if (!carries_unit(text, own)) return std::nullopt;
  units::stored_reading r = units::read_stored_value(text, own);
  return unit_reading{r.value, r.as_read.problem};
}

std::optional<unit_reading> read_range_part_with_unit(const input_description& in, std::string_view text,
                                                      bool step) {
  std::optional<unit_reading> r = read_with_unit(in, text);
  if (!r || !r->problem.empty() || !step) return r;
  // A temperature step is scaled only: 5 C is 9 F, not 41 F.
  units::reading as_read = units::read_value(text, own_symbol(in.unit));
  const units::unit* own = units::find_unit(own_symbol(in.unit));
  if (as_read.read() && as_read.typed_unit != nullptr && own != nullptr)
    r->value = static_cast<float>(units::convert_difference(as_read.typed, *as_read.typed_unit, *own).value());
  return r;
}

metric_figure in_metric(std::string_view described_unit, double value) {
  const units::unit* own = units::find_unit(own_symbol(described_unit));
  const units::unit* metric = units::metric_counterpart(own);
  if (own == nullptr || metric == nullptr || metric == own) return {described_unit, value};
  return {metric->symbol, units::convert(value, *own, *metric).value()};
}

}  // namespace torvel::calc
