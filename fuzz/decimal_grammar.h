// The fuzzers' own grammar of a typed decimal number, written apart from the
// readers it checks: "%f"'s number, which the interactive prompts and the
// units of torvel-calc both read.
#pragma once

#include <cstddef>
#include <string_view>

namespace fuzz {

inline bool is_digit(char c) { return c >= '0' && c <= '9'; }
inline bool is_sign(char c) { return c == '+' || c == '-'; }

// How many characters at the start of `text` make the longest number there,
// 0 when they make none: a sign, then digits with at most one point and at
// least one digit, then an exponent that has a digit of its own:
//   [+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?
inline std::size_t longest_decimal(std::string_view text) {
  std::size_t at = 0, n = text.size();
  if (at < n && is_sign(text[at])) ++at;
  std::size_t whole = at;
  while (at < n && is_digit(text[at])) ++at;
  bool whole_digits = at > whole;
  if (at < n && text[at] == '.') {
    std::size_t fraction = at + 1, end = fraction;
    while (end < n && is_digit(text[end])) ++end;
    if (!whole_digits && end == fraction) return 0;
    at = end;
  } else if (!whole_digits) {
    return 0;
  }
  if (at < n && (text[at] == 'e' || text[at] == 'E')) {
    std::size_t digits = at + 1 + (at + 1 < n && is_sign(text[at + 1]) ? 1 : 0), end = digits;
    while (end < n && is_digit(text[end])) ++end;
    if (end > digits) at = end;
  }
  return at;
}

}  // namespace fuzz
