// A figure in double precision as a door prints it, for the tests of the
// calculations worked by hand.
#pragma once

#include <cstdio>
#include <string>

#include <torvel/kit/real.h>

namespace torvel::testing {

inline std::string printed(const char* format, real value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value.value());
  return text;
}

}  // namespace torvel::testing
