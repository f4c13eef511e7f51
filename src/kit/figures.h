// What the compute functions say with their figures, on no stream: the
// text of a message with figures in it, the refusal of a figure single
// precision cannot hold, and a header line that shows a figure.
#pragma once

#include <concepts>
#include <string>
#include <string_view>

#include <torvel/kit/fixed_format.h>
#include <torvel/kit/numeric.h>

namespace torvel {

// printf-style formatting of doubles, for messages.
std::string format_doubles(const char* format, ...) __attribute__((format(printf, 1, 2)));

inline constexpr std::string_view beyond_single = "a figure is beyond the range of single precision";
// The same for a calculation in double precision (kit/real.h).
inline constexpr std::string_view beyond_double = "a figure is beyond the range of double precision";

template <class... V>
  requires(std::same_as<V, stored> && ...)
bool all_finite(V... values) {
  return (isfinite(values) && ...);
}

// The same line appended to a text, for headers that show a figure.
template <class... V>
  requires(std::same_as<V, stored> && ...)
void append_fixed(std::string& text, fixed_format<sizeof...(V)> format, V... values) {
  double widened[sizeof...(V) > 0 ? sizeof...(V) : 1] = {static_cast<double>(values.value())...};
  format.append_to(text, widened);
}

}  // namespace torvel
