// The numeric model every calculation follows.
//
// Stored values are IEEE single precision. A formula runs one operation at a
// time in the 80-bit extended type (`ext`, 64-bit significand), whole-number
// constants are exact and fractional constants are the doubles written in the
// code. Square root and power work on doubles. Storing rounds once, to
// nearest even, to single precision; that is what `store` does and why every
// result goes through it.
#pragma once

#include <cfloat>
#include <cmath>

namespace torvel {

using ext = long double;
static_assert(LDBL_MANT_DIG == 64, "formulas need the 80-bit extended type");

// One rounding from extended to single precision.
inline float store(ext value) { return static_cast<float>(value); }

// The library square root on a double: the extended argument is rounded to
// double first, and the double result enters the extended evaluation again.
inline ext root(ext value) { return std::sqrt(static_cast<double>(value)); }

// The library power function on doubles, with the same roundings as `root`.
inline ext power(ext base, ext exponent) {
  return std::pow(static_cast<double>(base), static_cast<double>(exponent));
}

}  // namespace torvel
