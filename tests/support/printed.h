// A stored value as a printf conversion prints it: widened to double first.
#pragma once

#include <cstdio>
#include <ostream>
#include <string>

#include <torvel/kit/numeric.h>

namespace torvel {

// How GoogleTest shows a stored value in a failure message.
inline void PrintTo(stored value, std::ostream* out) { *out << value.value() << 'f'; }

namespace testing {

inline std::string printed(const char* format, stored value) {
  char text[128];
  std::snprintf(text, sizeof text, format, static_cast<double>(value.value()));
  return text;
}

}  // namespace testing
}  // namespace torvel
