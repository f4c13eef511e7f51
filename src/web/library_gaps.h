// What emscripten's C++ library (libc++ 13) lacks of C++20 and the kit uses:
// std::bit_cast, and to_chars for a double in fixed notation. Included ahead
// of every source of the web build (cmake/web.cmake), and nowhere else.
#pragma once

#include <charconv>
#include <cstdio>
#include <cstring>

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

}  // namespace std
#endif
