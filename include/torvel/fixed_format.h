// TORVEL's exact formatter: the printf formats "%W.Pf" checked while
// compiling, and the digits printf gives, on every platform.
#pragma once

#include <concepts>
#include <string>

#include <torvel/kit/fixed_format.h>

namespace torvel {

// The line `format` makes of float figures, with the digits the program
// prints: each float is widened to double first, as the program does.
// `formatted("%4.3f\n", figure)`; a format outside the set does not compile.
template <std::same_as<float>... F>
std::string formatted(fixed_format<sizeof...(F)> format, F... figures) {
  const double widened[sizeof...(F) > 0 ? sizeof...(F) : 1] = {static_cast<double>(figures)...};
  std::string line;
  format.append_to(line, widened);
  return line;
}

}  // namespace torvel
