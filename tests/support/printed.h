// A stored value as a printf conversion prints it: widened to double first.
#pragma once

#include <cstdio>
#include <string>

namespace torvel::testing {

inline std::string printed(const char* format, float value) {
  char text[128];
  std::snprintf(text, sizeof text, format, static_cast<double>(value));
  return text;
}

}  // namespace torvel::testing
