// The "%f" and "%2d" readers on arbitrary text: each read either takes a
// well-formed number, rounded as strtod rounds all of its text, or stores
// nothing, and every read moves on or ends.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <regex>
#include <string>

#include <torvel/kit/number_input.h>

namespace {

using torvel::char_source;

std::string rest_of(char_source& in) {
  std::string text;
  for (std::size_t i = 0; in.peek(i) >= 0; ++i) text.push_back(static_cast<char>(in.peek(i)));
  return text;
}

void check(bool condition) {
  if (!condition) std::abort();
}

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// What "%f" may take once the blanks are skipped.
const std::regex decimal(R"([+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?)");

void read_float(char_source& in, bool whole_answer) {
  std::string before = rest_of(in);
  torvel::stored value = 12345.0f;
  bool took = whole_answer ? torvel::read_number(in, value) : torvel::scan_float(in, value);
  std::string after = rest_of(in);
  check(after.size() <= before.size());
  check(before.compare(before.size() - after.size(), after.size(), after) == 0);
  std::size_t start = 0;
  while (start < before.size() && is_blank(before[start])) ++start;
  std::string taken = before.substr(start, before.size() - after.size() - start);
  if (took) {
    check(std::regex_match(taken, decimal));
    check(!std::isnan(value.value()));
    // Rounded exactly as the whole text would be, though only its first
    // digits are kept while it is read.
    float whole = static_cast<float>(std::strtod(taken.c_str(), nullptr));
    check(value.value() == whole && std::signbit(value.value()) == std::signbit(whole));
    // The longest number: the next character cannot extend it.
    if (!after.empty()) check(!std::regex_match(taken + after[0], decimal));
  } else {
    check(value == 12345.0f);  // nothing stored
  }
}

void read_choice(char_source& in) {
  short choice = 777;
  std::string before = rest_of(in);
  torvel::choice_read got = torvel::scan_choice(in, choice);
  std::string after = rest_of(in);
  check(after.size() <= before.size());
  if (got == torvel::choice_read::number) {
    check(choice >= -9 && choice <= 99);
    check(after.size() < before.size());
  } else {
    check(choice == 777);
    if (got == torvel::choice_read::end_of_input) check(after.empty());
  }
}

}  // namespace

// The first byte picks the readers in turn (two bits a read); the rest is the input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  unsigned pattern = data[0];
  char_source in(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  // Each read takes a character, drops a line or finds the end: a bound that
  // only a reader that stands still can pass.
  std::size_t reads = 0;
  for (int turn = 0; !in.at_end(); turn = (turn + 1) % 4) {
    check(++reads <= size + 2);
    std::size_t left = rest_of(in).size();
    switch ((pattern >> (2 * turn)) & 3) {
      case 0:
        read_float(in, false);
        // What stops a number stays unread; step over it to go on.
        if (rest_of(in).size() == left) in.advance(1);
        break;
      case 1:
        read_float(in, true);
        break;
      case 2:
        read_choice(in);
        in.discard_line();
        break;
      default:
        in.discard_line();
        break;
    }
  }
  return 0;
}
