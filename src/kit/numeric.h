// The numeric model every calculation follows, held by the types.
//
// Stored values are IEEE single precision (`stored`): they can be compared
// but have no arithmetic. A formula widens them to the extended type (`ext`,
// 64-bit significand, the x87 exponent range, round to nearest even) and runs
// one operation at a time there, with double and whole-number constants
// entering exactly. A float never enters `ext`, and `store()` is the only way
// back: it rounds once, to nearest even, to single precision. Square root and
// power work on doubles.
//
// Where long double is the x87 80-bit format, `ext` is a thin wrapper around
// it. Elsewhere, or when TORVEL_SOFT_EXTENDED is set, it computes in software
// with the same format and roundings, so every platform prints the same bytes.
#pragma once

#include <cfloat>
#include <cmath>
#include <concepts>

#if !defined(TORVEL_SOFT_EXTENDED) && LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
#define TORVEL_SOFT_EXTENDED 0
#elif !defined(TORVEL_SOFT_EXTENDED)
#define TORVEL_SOFT_EXTENDED 1
#endif

#if TORVEL_SOFT_EXTENDED
#include <torvel/kit/soft_extended.h>
#endif

namespace torvel {

// A single-precision value as the program keeps it.
class stored {
 public:
  constexpr stored() = default;
  // Only a float itself: a double would be rounded on the way in.
  template <std::same_as<float> F>
  constexpr stored(F value) : value_(value) {}
  // A whole-number constant, which must be exact in single precision.
  template <std::integral I>
  consteval stored(I value) : value_(static_cast<float>(value)) {
    if (static_cast<I>(value_) != value) throw "a whole number single precision cannot hold";
  }

  constexpr float value() const { return value_; }

  // Each comparison is the float comparison itself, NaN unordered, -0 equal to 0.
  // A whole number compares as C compares a float with one: converted to float.
#define TORVEL_STORED_COMPARISONS(op)                                                      \
  friend constexpr bool operator op(stored a, stored b) { return a.value_ op b.value_; } \
  template <std::same_as<float> F>                                                      \
  friend constexpr bool operator op(stored a, F b) {                                    \
    return a.value_ op b;                                                               \
  }                                                                                     \
  template <std::integral I>                                                            \
  friend constexpr bool operator op(stored a, I b) {                                    \
    return a.value_ op static_cast<float>(b);                                           \
  }                                                                                     \
  template <std::integral I>                                                            \
  friend constexpr bool operator op(I a, stored b) {                                    \
    return static_cast<float>(a) op b.value_;                                           \
  }
  TORVEL_STORED_COMPARISONS(==)
  TORVEL_STORED_COMPARISONS(!=)
  TORVEL_STORED_COMPARISONS(<)
  TORVEL_STORED_COMPARISONS(>)
  TORVEL_STORED_COMPARISONS(<=)
  TORVEL_STORED_COMPARISONS(>=)
#undef TORVEL_STORED_COMPARISONS

 private:
  float value_ = 0;
};

inline bool isfinite(stored value) { return std::isfinite(value.value()); }

// The native representation's two roundings, each done once by the hardware.
constexpr double to_double(long double value) { return static_cast<double>(value); }
constexpr float to_float(long double value) { return static_cast<float>(value); }

// The extended type over a representation: long double where it is the x87
// format, the software type elsewhere. Both offer exactly these operations.
template <class Rep>
class extended {
 public:
  constexpr extended() = default;
  constexpr extended(double value) : rep_(value) {}
  template <std::integral I>
    requires(!std::same_as<I, bool>)
  constexpr extended(I value) : rep_(value) {}
  constexpr extended(stored value) : rep_(value.value()) {}  // exact in either representation
  // A float constant or a float computed outside the model does not enter a formula.
  extended(float) = delete;

  // Rounded once to double, as the library functions take it.
  explicit operator double() const { return to_double(rep_); }
  explicit operator float() const = delete;  // only `store` rounds to single precision

  friend extended operator+(extended a, extended b) { return from_rep(a.rep_ + b.rep_); }
  friend extended operator-(extended a, extended b) { return from_rep(a.rep_ - b.rep_); }
  friend extended operator*(extended a, extended b) { return from_rep(a.rep_ * b.rep_); }
  friend extended operator/(extended a, extended b) { return from_rep(a.rep_ / b.rep_); }
  friend extended operator-(extended a) { return from_rep(-a.rep_); }

  friend bool operator==(extended a, extended b) { return a.rep_ == b.rep_; }
  friend bool operator!=(extended a, extended b) { return a.rep_ != b.rep_; }
  friend bool operator<(extended a, extended b) { return a.rep_ < b.rep_; }
  friend bool operator>(extended a, extended b) { return a.rep_ > b.rep_; }
  friend bool operator<=(extended a, extended b) { return a.rep_ <= b.rep_; }
  friend bool operator>=(extended a, extended b) { return a.rep_ >= b.rep_; }

  // One rounding from extended to single precision.
  friend stored store(extended value) { return stored(to_float(value.rep_)); }

 private:
  static constexpr extended from_rep(Rep rep) {
    extended e;
    e.rep_ = rep;
    return e;
  }

  Rep rep_{};
};

#if TORVEL_SOFT_EXTENDED
using ext = extended<soft_extended>;
#else
using ext = extended<long double>;
#endif

// Declared here too so that a double constant can be stored: `store(0.8)`.
stored store(ext value);

// The library square root on a double: the extended argument is rounded to
// double first, and the double result enters the extended evaluation again.
inline ext root(ext value) { return std::sqrt(static_cast<double>(value)); }

// The library power function on doubles, with the same roundings as `root`.
inline ext power(ext base, ext exponent) {
  return std::pow(static_cast<double>(base), static_cast<double>(exponent));
}

}  // namespace torvel
