// The "%f" and "%2d" readers on arbitrary text: each read either takes a
// well-formed number, rounded as strtod rounds all of its text, or stores
// nothing, and every read moves on or ends.
//
// Each check looks only at the characters a read took and the few after
// them, found by their offset in the text, so that an input costs time in
// proportion to its length and the fuzzer gets through many of them.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <torvel/kit/number_input.h>

#include "decimal_grammar.h"

namespace {

using fuzz::longest_decimal;
using torvel::char_source;

void check(bool condition) {
  if (!condition) std::abort();
}

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The input, and where the source stands in it.
struct reading {
  std::string_view text;
  char_source& in;

  std::size_t at() {
    std::size_t consumed = in.consumed();
    check(consumed <= text.size());
    return consumed;
  }
  // The text from `from` on; `from` is never past its end.
  std::string_view from(std::size_t from) const { return {text.data() + from, text.size() - from}; }
};

// Returns where the read left the source.
std::size_t read_float(reading& r, std::size_t before, bool whole_answer) {
  torvel::stored value = 12345.0f;
  bool took = whole_answer ? torvel::read_number(r.in, value) : torvel::scan_float(r.in, value);
  std::size_t after = r.at();
  check(after >= before);
  if (took) {
    std::size_t start = before;
    while (start < after && is_blank(r.text[start])) ++start;
    std::string_view taken(r.text.data() + start, after - start);
    // The longest number there is: the characters after it cannot extend it.
    check(!taken.empty() && longest_decimal(r.from(start)) == taken.size());
    check(!std::isnan(value.value()));
    // Rounded exactly as the whole text would be, though only its first
    // digits are kept while it is read.
    static std::string copy;  // kept from read to read, so that its memory is
    copy.assign(taken);       // had once
    float whole = static_cast<float>(std::strtod(copy.c_str(), nullptr));
    check(value.value() == whole && std::signbit(value.value()) == std::signbit(whole));
  } else {
    check(value == 12345.0f);  // nothing stored
    // Only blanks were passed over, or, for an answer, the rest of the line.
    if (!whole_answer) {
      for (std::size_t i = before; i < after; ++i) check(is_blank(r.text[i]));
      check(longest_decimal(r.from(after)) == 0);
    }
  }
  return after;
}

void read_choice(reading& r, std::size_t before) {
  short choice = 777;
  torvel::choice_read got = torvel::scan_choice(r.in, choice);
  std::size_t after = r.at();
  check(after >= before);
  if (got == torvel::choice_read::number) {
    check(choice >= -9 && choice <= 99);
    check(after > before);
  } else {
    check(choice == 777);
    if (got == torvel::choice_read::end_of_input) check(after == r.text.size());
  }
}

}  // namespace

// The first byte picks the readers in turn (two bits a read); the rest is the input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  unsigned pattern = data[0];
  std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  char_source in{std::string(text)};
  reading r{text, in};
  // Each read takes a character, drops a line or finds the end: a bound that
  // only a reader that stands still can pass.
  std::size_t reads = 0;
  for (int turn = 0; !in.at_end(); turn = (turn + 1) % 4) {
    check(++reads <= size + 2);
    std::size_t left = r.at();
    switch ((pattern >> (2 * turn)) & 3) {
      case 0:
        // What stops a number stays unread; step over it to go on.
        if (read_float(r, left, false) == left) in.advance(1);
        break;
      case 1:
        read_float(r, left, true);
        break;
      case 2:
        read_choice(r, left);
        in.discard_line();
        break;
      default:
        in.discard_line();
        break;
    }
  }
  return 0;
}
