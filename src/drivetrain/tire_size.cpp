// Tire sizes as sidewalls print them, and the figures of a tire's diameter.
#include <torvel/drivetrain/tire_size.h>

#include <cstdlib>
#include <numbers>

#include <torvel/kit/real_report.h>

namespace torvel::drivetrain {

namespace {

constexpr std::string_view not_a_size =
    "is not a tire size (such as 275/40R17, P275/40R17, LT285/70R17, 275/40ZR17, 275/40-17 or 31x10.50R15)";

// 5280 ft of 12 in.
const real inches_per_mile = 63360;

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The size's text, taken from the front as it is read.
class size_text {
 public:
  explicit size_text(std::string_view text) : rest_(text) {}

  bool done() const { return rest_.empty(); }
  char next() const { return rest_.empty() ? '\0' : upper(rest_.front()); }

  // The word (P, LT, ZR, ...) when the text goes on with it.
  bool take(std::string_view word) {
    if (rest_.size() < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
      if (upper(rest_[i]) != word[i]) return false;
    rest_.remove_prefix(word.size());
    return true;
  }

  // A figure of digits with at most one point, into `into`; false when none.
  bool figure(real& into) {
    std::size_t length = 0, digits = 0;
    bool point = false;
    for (; length < rest_.size(); ++length) {
      char c = rest_[length];
      if (is_digit(c)) {
        ++digits;
      } else if (c == '.' && !point) {
        point = true;
      } else {
        break;
      }
    }
    if (digits == 0) return false;
    into = std::strtod(std::string(rest_.substr(0, length)).c_str(), nullptr);
    rest_.remove_prefix(length);
    return true;
  }

 private:
  std::string_view rest_;
};

// The construction between the section and the rim: R (a speed letter may
// stand before it), D, B or -.
bool construction(size_text& text) {
  for (std::string_view word : {"ZR", "HR", "VR", "WR", "YR", "R", "D", "B", "-"})
    if (text.take(word)) return true;
  return false;
}

tire_size_reading refused(std::string_view problem) { return {0, std::string(problem)}; }

}  // namespace

tire_size_reading read_tire_size(std::string_view typed) {
  size_text text(typed);
  // A service prefix is a metric size's.
  bool prefixed = false;
  for (std::string_view prefix : {"LT", "ST", "P", "T"})
    if (text.take(prefix)) {
      prefixed = true;
      break;
    }
  real first = 0, second = 0, rim = 0;
  if (!text.figure(first)) return refused(not_a_size);
  bool flotation = !prefixed && text.take("X");
  if (!flotation && !text.take("/")) return refused(not_a_size);
  if (!text.figure(second) || !construction(text) || !text.figure(rim)) return refused(not_a_size);
  if (flotation) text.take("LT");
  if (!text.done()) return refused(not_a_size);

  if (!(first > 0)) return refused(flotation ? "has a diameter not above 0" : "has a width not above 0");
  if (!(second > 0)) return refused(flotation ? "has a width not above 0" : "has an aspect ratio not above 0");
  if (!(rim > 0)) return refused("has a rim not above 0");
  // Two sidewalls, each width x aspect / 100 mm tall, over the rim.
  real diameter = flotation ? first : rim + 2 * first * second / 100 / units::millimetres_per_inch;
  // A figure of hundreds of digits.
  if (!isfinite(diameter)) return refused("has a diameter too large for double precision");
  if (flotation && !(first > rim)) return refused("has a diameter not above its rim");
  return {diameter, {}};
}

tire_diameter_reading read_tire_diameter(std::string_view text) {
  std::size_t figure = 0;
  while (figure < text.size() && (is_digit(text[figure]) || text[figure] == '.')) ++figure;
  char after = figure < text.size() ? upper(text[figure]) : '\0';
  bool size = (!text.empty() && is_letter(text.front())) || (figure > 0 && (after == '/' || after == 'X'));
  if (!size) return {units::read_value(text, "in"), false};
  tire_size_reading read = read_tire_size(text);
  units::reading as_length;
  as_length.typed = as_length.value = read.diameter;
  as_length.problem = read.problem;
  return {as_length, true};
}

stored_tire_diameter read_stored_tire_diameter(std::string_view text) {
  stored_tire_diameter s{0, read_tire_diameter(text)};
  if (!s.as_read.from_size) {
    // A length is read as any single-precision input is.
    units::stored_reading length = units::read_stored_value(text, "in");
    return {length.value, {length.as_read, false}};
  }
  // One rounding, double to single precision, as the interactive reader stores an answer.
  if (s.read()) s.value = static_cast<float>(s.as_read.length.value.value());
  return s;
}

tire_figures tire_size_figures(real diameter) {
  real circumference = std::numbers::pi * diameter;
  return {diameter, circumference, inches_per_mile / circumference};
}


void compute_tire_size(input_values in, result_sink& out) {
  tire_size_reading size = read_tire_size(in[0].text);
  if (!size.read()) {
    out.input_refused("size", size.problem, true);
    return;
  }
  tire_figures f = tire_size_figures(size.diameter);
  const double values[] = {f.diameter.value(), f.circumference.value(), f.revolutions_per_mile.value()};
  const bool present[] = {true, true, true};
  report_results(out, tire_size_results, values, present);
}

}  // namespace torvel::drivetrain
