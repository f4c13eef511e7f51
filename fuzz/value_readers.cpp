// The readers of text that comes from outside, on arbitrary bytes: a tire
// size, a number with its unit, a range, a gear list, a set-up file, and the
// CSV and JSON Lines lines of torvel-calc --batch. The first byte picks the
// reader (modulo 7) and, for a value or a range, the unit its input works in
// (the quotient); the other bytes are the text.
//
// Each reader reads the text or refuses it, and is held to what its header,
// docs/workbench.md and docs/torvel-calc.md promise: a grammar of the
// fuzzer's own decides which texts are read, what is read is finite and as
// typed, what one reader hands on another reads back the same, and a
// refusal, which follows the value it names on a terminal, is one line of
// printable words. Every check is linear in the text, so that the fuzzer
// gets through many inputs.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include <toml++/toml.h>
#include <torvel/calc/batch_lines.h>
#include <torvel/drivetrain/gear_chart.h>
#include <torvel/drivetrain/tire_size.h>
#include <torvel/kit/number_input.h>
#include <torvel/kit/records.h>
#include <torvel/kit/setup_file.h>
#include <torvel/kit/units.h>

#include "decimal_grammar.h"

namespace {

using fuzz::is_digit;
using fuzz::longest_decimal;
using torvel::real;

void check(bool condition) {
  if (!condition) std::abort();
}

bool same(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }
bool same(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool same_letters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

std::string_view without_spaces(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// The number a decimal text stands for, rounded once, as strtod rounds it.
double decimal_value(std::string_view text) {
  static std::string copy;  // kept from input to input, so that its memory is had once
  copy.assign(text);
  return std::strtod(copy.c_str(), nullptr);
}

// A message line's words: something, and no byte that could end the line or
// act on the terminal.
void check_plain(std::string_view words) {
  check(!words.empty());
  for (char c : words) {
    auto byte = static_cast<unsigned char>(c);
    check(byte >= 0x20 && byte < 0x7F);
  }
}

// A value's refusal follows the value typed: "is ..." or "has ...".
void check_refusal(std::string_view problem) {
  check_plain(problem);
  check(problem.starts_with("is ") || problem.starts_with("has "));
}

// ---- Tire sizes -------------------------------------------------------------

void tire_size(std::string_view text) {
  using namespace torvel::drivetrain;
  tire_size_reading size = read_tire_size(text);
  tire_size_reading again = read_tire_size(text);
  check(same(size.diameter.value(), again.diameter.value()) && size.problem == again.problem);
  tire_diameter_reading diameter = read_tire_diameter(text);
  if (!size.read()) {
    check_refusal(size.problem);
    if (diameter.from_size) check(!diameter.read() && diameter.length.problem == size.problem);
    return;
  }
  check(isfinite(size.diameter) && size.diameter > 0);
  // Wherever an input is a tire diameter, a size is taken as one, and
  // stored in single precision by one rounding.
  check(diameter.from_size && diameter.read() && same(diameter.length.value.value(), size.diameter.value()));
  stored_tire_diameter kept = read_stored_tire_diameter(text);
  check(kept.read() && same(kept.value.value(), static_cast<float>(size.diameter.value())));
}

// ---- Numbers with a unit, and ranges of them ------------------------------

// The units an input works in, as the descriptions give them.
constexpr std::string_view own_units[] = {
    "in", "mm", "ft", "cc", "ci", "L", "mph", "km/h", "lb", "kg", "hp", "kW", "PS", "psi", "bar",
    "kPa", "inHg", "Pa", "F", "C", "K", "cfm", "m3/h", "lb/h", "cc/min", "rpm", "deg", "s", "%", ""};

void value_with_unit(std::string_view text, std::string_view own) {
  using namespace torvel::units;
  reading r = read_value(text, own);
  stored_reading s = read_stored_value(text, own);

  std::size_t length = longest_decimal(text);
  std::string_view symbol = text.substr(length);
  while (!symbol.empty() && symbol.front() == ' ') symbol.remove_prefix(1);
  const unit* own_unit = own.empty() ? nullptr : find_unit(own);
  const unit* typed_unit = symbol.empty() ? nullptr : find_unit(symbol);
  bool own_symbol = !own.empty() && same_letters(symbol, own);
  bool takes = length > 0 && (symbol.empty() || own_symbol ||
                              (typed_unit && own_unit && typed_unit->kind == own_unit->kind));
  // Only double precision refuses a number too large for it.
  check(s.read() == takes);
  check(r.read() == (takes && std::isfinite(r.value.value())));
  if (!takes) {
    check_refusal(r.problem);
    check(s.as_read.problem == r.problem);
    return;
  }
  if (!r.read()) check(r.problem == "is too large a number");

  double typed = decimal_value(text.substr(0, length));
  check(same(r.typed.value(), typed) && same(s.as_read.typed.value(), typed));
  check(!std::isnan(r.value.value()) && same(s.as_read.value.value(), r.value.value()));
  check(same(s.value.value(), static_cast<float>(r.value.value())));
  if (symbol.empty() || own_symbol) {
    // In the input's own unit, the number as typed.
    check(same(r.value.value(), typed));
    check(r.typed_unit == (symbol.empty() ? nullptr : own_unit));
  } else {
    check(r.typed_unit == typed_unit);
    // Taken back to the unit typed, the value is the number typed, within
    // the roundings of the two conversions.
    if (r.read() && std::fabs(typed) < 1e300 && std::fabs(r.value.value()) < 1e300) {
      double back = convert(r.value, *own_unit, *typed_unit).value();
      check(std::fabs(back - typed) <= 1e-9 * std::max(std::fabs(typed), 1000.0));
    }
  }
  if (symbol.empty()) {
    // A bare number is stored bit for bit as the interactive prompt stores it.
    torvel::char_source answer{std::string(text.substr(0, length)) + "\n"};
    torvel::stored prompt{0.0f};
    check(torvel::read_number(answer, prompt) && same(prompt.value(), s.value.value()));
  }
}

void range(std::string_view text, std::string_view own) {
  using namespace torvel::units;
  sweep_reading s = read_sweep(text, own);
  if (!s.read()) check_refusal(s.problem);
  std::size_t first = text.find(':');
  std::size_t second = first == std::string_view::npos ? first : text.find(':', first + 1);
  if (second == std::string_view::npos || text.find(':', second + 1) != std::string_view::npos) {
    check(!s.read());
    return;
  }
  // Each part read as one value is.
  reading lowest = read_value(text.substr(0, first), own);
  reading highest = read_value(text.substr(first + 1, second - first - 1), own);
  reading step = read_value(text.substr(second + 1), own);
  if (!lowest.read() || !highest.read() || !step.read()) {
    check(!s.read());
    return;
  }
  check(same(s.lowest.value(), lowest.value.value()) && same(s.highest.value(), highest.value.value()));
  check(s.typed_unit == lowest.typed_unit);
  // The step is a size, not a point of the scale: the distance from 0 to it.
  if (const unit* own_unit = own.empty() ? nullptr : find_unit(own); step.typed_unit && own_unit) {
    double size = (convert(step.typed, *step.typed_unit, *own_unit) - convert(0, *step.typed_unit, *own_unit)).value();
    if (std::isfinite(size)) check(std::fabs(s.step.value() - size) <= 1e-9 * std::max(std::fabs(size), 1000.0));
  } else {
    check(same(s.step.value(), step.value.value()));
  }
  check(s.read() == (s.step > 0 && s.highest >= s.lowest));
  if (!s.read()) return;
  check(isfinite(s.step));
  double points = s.points();
  check(points >= 1 && points == std::floor(points));
  if (points < 1e15) {
    // The last point lies within a billionth of a step above the highest,
    // and the next one beyond it, within the roundings of the sum.
    double l = s.lowest.value(), h = s.highest.value(), d = s.step.value();
    double allowance = d * 1e-9, slack = 1e-12 * (std::fabs(l) + std::fabs(h) + points * d);
    check(s.point(points - 1).value() <= h + allowance + slack);
    check(s.point(points).value() > h + allowance - slack);
  }
}

// ---- Gear lists -------------------------------------------------------------

void gear_list(std::string_view text) {
  torvel::outcome<std::vector<real>> got = torvel::drivetrain::read_gears(text);
  auto* ratios = std::get_if<std::vector<real>>(&got);
  // Numbers without units by commas, spaces around them allowed, each above 0.
  std::size_t fields = 0;
  bool all_ratios = true;
  for (std::string_view rest = text;;) {
    std::size_t comma = rest.find(',');
    std::string_view field = without_spaces(rest.substr(0, comma));
    double value = 0;
    bool ratio = !field.empty() && longest_decimal(field) == field.size() &&
                 std::isfinite(value = decimal_value(field)) && value > 0;
    if (ratios) check(ratio && fields < ratios->size() && same((*ratios)[fields].value(), value));
    ++fields;
    if (!ratio) {
      all_ratios = false;
      break;
    }
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  if (ratios) {
    check(ratios->size() == fields);
    return;
  }
  check(!all_ratios);
  const torvel::refusal& no = std::get<torvel::refusal>(got);
  check(no.input == "gears");
  check_refusal(no.cause);
}

// ---- Set-up files -----------------------------------------------------------

// A set-up value's text read as a typed number: the number itself, bare.
double typed_number(std::string_view text) {
  torvel::units::reading r = torvel::units::read_value(text, "");
  check(r.read() && r.typed_unit == nullptr);
  return r.value.value();
}

// The number an item of the file stands for, when it is one.
std::optional<double> number_of(const toml::node& node) {
  if (auto i = node.as_integer()) return static_cast<double>(i->get());
  if (auto f = node.as_floating_point()) return f->get();
  return std::nullopt;
}

// `text` is the value of `node` as it would be typed.
void check_setup_value(const toml::node& node, std::string_view text) {
  if (auto s = node.as_string()) {
    check(text == s->get());
    return;
  }
  if (std::optional<double> number = number_of(node)) {
    // It reads back to the same double.
    check(same(typed_number(text), *number));
    return;
  }
  const toml::array* items = node.as_array();
  check(items && !items->empty());
  // A list of numbers: one field an item, each read back to it; a gear
  // list, when each is above 0.
  bool numbers = true, ratios = true;
  for (const toml::node& item : *items) {
    std::optional<double> number = number_of(item);
    numbers = numbers && number;
    ratios = ratios && number && *number > 0;
  }
  if (!numbers) return;
  std::size_t at = 0;
  for (const toml::node& item : *items) {
    std::size_t comma = text.find(',', at);
    check((comma == std::string_view::npos) == (&item == &items->back()));
    check(same(typed_number(text.substr(at, comma - at)), *number_of(item)));
    at = comma + 1;
  }
  if (ratios) {
    auto gears = torvel::drivetrain::read_gears(text);
    check(std::holds_alternative<std::vector<real>>(gears) && std::get<std::vector<real>>(gears).size() == items->size());
  }
}

void setup_file(std::string_view text) {
  constexpr std::string_view file_name = "fuzz.toml";
  auto got = torvel::read_setup(text, file_name);
  long lines = 1 + static_cast<long>(std::count(text.begin(), text.end(), '\n'));
  if (auto* problem = std::get_if<torvel::setup_problem>(&got)) {
    // Line 0 is for a file that cannot be read.
    check(problem->line >= 1 && problem->line <= lines);
    check(!problem->cause.empty());
    return;
  }
  const torvel::setup& kept = std::get<torvel::setup>(got);
  // In the order of the file, one key a line at most.
  std::unordered_map<std::string_view, const torvel::setup_value*> by_input;
  long last = 0;
  for (const torvel::setup_value& v : kept.values) {
    check(v.line > last && v.line <= lines && v.input != "name");
    last = v.line;
    check(by_input.emplace(v.input, &v).second);
  }
  // Read again here as TOML, but where toml++ 3.3.0 would ask whether a
  // character beyond ASCII after a line-ending backslash is white space,
  // which is undefined behaviour in it for most (src/kit/setup_file.cpp).
  if (text.find('\\') != std::string_view::npos &&
      std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
    return;
  toml::table table = toml::parse(text, file_name);
  check(kept.values.size() + (kept.name ? 1 : 0) == table.size());
  for (const auto& [key, node] : table) {
    if (key.str() == "name") {
      check(kept.name && node.is_string() && *kept.name == node.as_string()->get());
      continue;
    }
    auto found = by_input.find(key.str());
    check(found != by_input.end() && found->second->line == static_cast<long>(key.source().begin.line));
    check_setup_value(node, found->second->text);
  }
  // The first key that is no input is named with its line.
  const torvel::calculation_description& gear_chart = torvel::drivetrain::gear_chart_calc;
  const torvel::setup_value* stranger = nullptr;
  for (const torvel::setup_value& v : kept.values) {
    if (std::none_of(gear_chart.inputs.begin(), gear_chart.inputs.end(),
                     [&](const torvel::input_description& in) { return in.name == v.input; })) {
      stranger = &v;
      break;
    }
  }
  std::optional<torvel::setup_problem> unknown = torvel::unknown_input(kept, gear_chart);
  check(unknown.has_value() == (stranger != nullptr));
  if (unknown) check(unknown->line == stranger->line);
}

// ---- The lines of a batch ----------------------------------------------------

void csv_line(std::string_view line) {
  using torvel::calc::line_fault;
  using torvel::calc::read_csv_line;
  using fields = std::vector<std::string>;
  auto got = read_csv_line(line);
  bool quotes = line.find('"') != std::string_view::npos;
  if (auto* fault = std::get_if<line_fault>(&got)) {
    // Only a quote can make a line that is not CSV.
    check(quotes);
    check_plain(fault->why);
    return;
  }
  const fields& read = std::get<fields>(got);
  check(!read.empty());
  std::string quoted, written;
  if (!quotes) {
    // Without quotes, the fields are what stands between the commas.
    check(read.size() == 1 + static_cast<std::size_t>(std::count(line.begin(), line.end(), ',')));
    std::string_view rest = line;
    for (const std::string& field : read) {
      check(field == rest.substr(0, rest.find(',')));
      rest.remove_prefix(std::min(rest.size(), field.size() + 1));
    }
  }
  for (std::size_t i = 0; i < read.size(); ++i) {
    if (i > 0) quoted += ',', written += ',';
    // RFC 4180: in quotes, each quote doubled.
    quoted += '"';
    for (char c : read[i]) quoted += c == '"' ? std::string_view("\"\"") : std::string_view(&c, 1);
    quoted += '"';
    // As the batch's records write it.
    torvel::append_field(written, read[i], torvel::record_format::csv);
  }
  for (const std::string& again : {quoted, written}) {
    auto back = read_csv_line(again);
    check(std::holds_alternative<fields>(back) && std::get<fields>(back) == read);
  }
}

// The fuzzer's own reading of a line holding one flat JSON object (RFC 8259)
// whose members are strings, numbers or null: each member's value as text,
// a string's contents in UTF-8, a number's own characters. False for any
// other line, and for a \u escape of half a surrogate pair (RFC 7493), which
// stands for no character.
class flat_json {
 public:
  explicit flat_json(std::string_view line) : s_(line) {}

  bool read(torvel::calc::json_members& members) {
    space();
    if (!take('{')) return false;
    space();
    if (!take('}')) {
      do {
        space();
        std::string name;
        if (!string(name)) return false;
        space();
        if (!take(':')) return false;
        space();
        std::optional<std::string> value;
        if (s_.substr(at_).starts_with("null")) {
          at_ += 4;
        } else if (!(peek() == '"' ? string(value.emplace()) : number(value.emplace()))) {
          return false;
        }
        members.emplace_back(std::move(name), std::move(value));
        space();
      } while (take(','));
      if (!take('}')) return false;
    }
    space();
    return at_ == s_.size();
  }

 private:
  char peek() const { return at_ < s_.size() ? s_[at_] : '\0'; }
  bool take(char c) {
    if (peek() != c) return false;
    ++at_;
    return true;
  }
  void space() {
    while (peek() == ' ' || peek() == '\t' || peek() == '\r' || peek() == '\n') ++at_;
  }
  bool digits() {
    std::size_t from = at_;
    while (is_digit(peek())) ++at_;
    return at_ > from;
  }
  bool number(std::string& text) {
    std::size_t from = at_;
    take('-');
    if (!take('0') && !(peek() >= '1' && peek() <= '9' && digits())) return false;
    if (take('.') && !digits()) return false;
    if (take('e') || take('E')) {
      if (!take('+')) take('-');
      if (!digits()) return false;
    }
    text = s_.substr(from, at_ - from);
    return true;
  }
  bool hex(unsigned& code) {
    code = 0;
    for (int k = 0; k < 4; ++k) {
      char h = lower(peek());
      if (!is_digit(h) && !(h >= 'a' && h <= 'f')) return false;
      code = code * 16 + static_cast<unsigned>(is_digit(h) ? h - '0' : h - 'a' + 10);
      ++at_;
    }
    return true;
  }
  static void utf8(std::string& to, unsigned code) {
    if (code < 0x80) {
      to += static_cast<char>(code);
      return;
    }
    constexpr unsigned lead[] = {0, 0xC0, 0xE0, 0xF0};
    int more = code < 0x800 ? 1 : code < 0x10000 ? 2 : 3;
    to += static_cast<char>(lead[more] | (code >> (6 * more)));
    for (int k = more - 1; k >= 0; --k) to += static_cast<char>(0x80 | ((code >> (6 * k)) & 0x3F));
  }
  bool string(std::string& text) {
    if (!take('"')) return false;
    for (;;) {
      if (at_ >= s_.size()) return false;
      char c = s_[at_++];
      if (c == '"') return true;
      if (static_cast<unsigned char>(c) < 0x20) return false;
      if (c != '\\') {
        text += c;
        continue;
      }
      constexpr std::string_view escaped = "\"\\/bfnrt", meant = "\"\\/\b\f\n\r\t";
      char e = peek();
      ++at_;
      if (std::size_t k = escaped.find(e); e != '\0' && k != std::string_view::npos) {
        text += meant[k];
        continue;
      }
      unsigned code, low;
      if (e != 'u' || !hex(code) || (code >= 0xDC00 && code <= 0xDFFF)) return false;
      if (code >= 0xD800 && code <= 0xDBFF) {
        if (!take('\\') || !take('u') || !hex(low) || low < 0xDC00 || low > 0xDFFF) return false;
        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
      }
      utf8(text, code);
    }
  }

  std::string_view s_;
  std::size_t at_ = 0;
};

void json_line(std::string_view line) {
  using torvel::calc::json_members;
  using torvel::calc::line_fault;
  using torvel::calc::read_json_line;
  auto got = read_json_line(line);
  json_members expected;
  bool json = flat_json(line).read(expected);
  if (auto* fault = std::get_if<line_fault>(&got)) {
    check(!json);
    check_plain(fault->why);
    return;
  }
  const json_members& members = std::get<json_members>(got);
  check(json && members == expected);
  // Written back as the records write strings, each member reads back the same.
  std::string again = "{";
  for (const auto& [name, value] : members) {
    if (again.size() > 1) again += ',';
    torvel::append_json_string(again, name);
    again += ':';
    if (value) {
      torvel::append_json_string(again, *value);
    } else {
      again += "null";
    }
  }
  again += '}';
  auto back = read_json_line(again);
  check(std::holds_alternative<json_members>(back) && std::get<json_members>(back) == members);
}

// A line of a batch as the batch gives it to its reader: up to its line end, without a CR before it.
std::string_view first_line(std::string_view text) {
  text = text.substr(0, text.find('\n'));
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  std::string_view own = own_units[data[0] / 7 % std::size(own_units)];
  switch (data[0] % 7) {
    case 0: tire_size(text); break;
    case 1: value_with_unit(text, own); break;
    case 2: range(text, own); break;
    case 3: gear_list(text); break;
    case 4: setup_file(text); break;
    case 5: csv_line(first_line(text)); break;
    default: json_line(first_line(text)); break;
  }
  return 0;
}
