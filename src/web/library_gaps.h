// What emscripten's C++ library (libc++ 13) lacks of C++20 and the library
// uses: std::bit_cast, to_chars for a double, shortest and in fixed notation,
// and the few range algorithms the library calls. Included ahead of every source of the web build
// (cmake/web.cmake), and nowhere else.
#pragma once

#include <algorithm>
#include <charconv>
#include <functional>
#include <iterator>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
namespace std {

template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}

// The C library's "%.*f" converts the binary value exactly and rounds it
// once, half to even, as to_chars does.
inline to_chars_result to_chars(char* first, char* last, double value, chars_format, int precision) {
  char text[400];
  int length = std::snprintf(text, sizeof text, "%.*f", precision, value);
  if (length < 0 || length >= static_cast<int>(sizeof text) || length > last - first) return {last, errc::value_too_large};
  std::memcpy(first, text, static_cast<std::size_t>(length));
  return {first + length, errc{}};
}

// The shortest decimal that reads back to `value`, as to_chars writes it:
// the fewest significant digits that round-trip (the C library's "%.*e" rounds
// them correctly, so they are also the nearest), in fixed notation or in
// scientific, whichever is shorter, fixed on a tie; a whole number in fixed
// notation with its exact digits, which are as short and nearer.
inline to_chars_result to_chars(char* first, char* last, double value) {
  std::string text;
  if (!std::isfinite(value)) {
    text = std::isnan(value) ? (std::signbit(value) ? "-nan" : "nan") : (value < 0 ? "-inf" : "inf");
  } else if (value == 0) {
    text = std::signbit(value) ? "-0" : "0";
  } else {
    char scientific[48];
    for (int precision = 0; precision <= 17; ++precision) {
      std::snprintf(scientific, sizeof scientific, "%.*e", precision, value);
      if (std::strtod(scientific, nullptr) == value) break;
    }
    std::string sign = value < 0 ? "-" : "";
    std::string digits;
    const char* c = scientific + sign.size();
    for (; *c != 'e'; ++c)
      if (*c != '.') digits += *c;
    int exponent = std::atoi(c + 1);
    int count = static_cast<int>(digits.size());
    std::string fixed;
    if (exponent >= count - 1) {
      // A whole number: of the same length, its exact digits are the nearest.
      char whole[400];
      std::snprintf(whole, sizeof whole, "%.0f", std::fabs(value));
      fixed = whole;
    } else if (exponent < 0) {
      fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else {
      fixed = digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." + digits.substr(static_cast<std::size_t>(exponent + 1));
    }
    std::string shortest = std::string(scientific + sign.size());
    text = sign + (fixed.size() <= shortest.size() ? fixed : shortest);
  }
  if (static_cast<std::ptrdiff_t>(text.size()) > last - first) return {last, errc::value_too_large};
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), errc{}};
}

namespace ranges {

// std::ranges::find, find_if, any_of, all_of and none_of over a whole range,
// with a projection, as the library calls them.
template <class Range, class Value, class Projection = identity>
auto find(Range&& r, const Value& value, Projection projection = {}) {
  return std::find_if(std::begin(r), std::end(r), [&](const auto& e) { return std::invoke(projection, e) == value; });
}
template <class Range, class Predicate, class Projection = identity>
auto find_if(Range&& r, Predicate predicate, Projection projection = {}) {
  return std::find_if(std::begin(r), std::end(r), [&](const auto& e) { return std::invoke(predicate, std::invoke(projection, e)); });
}
template <class Range, class Predicate, class Projection = identity>
bool any_of(Range&& r, Predicate predicate, Projection projection = {}) {
  return ranges::find_if(r, predicate, projection) != std::end(r);
}
template <class Range, class Predicate, class Projection = identity>
bool all_of(Range&& r, Predicate predicate, Projection projection = {}) {
  return !ranges::any_of(r, [&](const auto& e) { return !std::invoke(predicate, e); }, projection);
}
template <class Range, class Predicate, class Projection = identity>
bool none_of(Range&& r, Predicate predicate, Projection projection = {}) {
  return !ranges::any_of(r, predicate, projection);
}

}  // namespace ranges
}  // namespace std
#endif
