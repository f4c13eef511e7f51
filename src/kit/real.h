// The double-precision figure of the calculations that are not part of the
// menus' single-precision model (the air and the named power corrections).
//
// A `real` is an IEEE double with double arithmetic, and nothing else enters
// it: a float constant or a float value does not compile, so a constant typed
// as 0.62f cannot quietly round a figure to single precision. Whole numbers
// enter exactly.
#pragma once

#include <cmath>
#include <concepts>

namespace torvel {

class real {
 public:
  constexpr real() = default;
  constexpr real(double value) : value_(value) {}
  template <std::integral I>
    requires(!std::same_as<I, bool>)
  constexpr real(I value) : value_(static_cast<double>(value)) {}
  real(float) = delete;

  constexpr double value() const { return value_; }

  friend constexpr real operator+(real a, real b) { return a.value_ + b.value_; }
  friend constexpr real operator-(real a, real b) { return a.value_ - b.value_; }
  friend constexpr real operator*(real a, real b) { return a.value_ * b.value_; }
  friend constexpr real operator/(real a, real b) { return a.value_ / b.value_; }
  friend constexpr real operator-(real a) { return -a.value_; }
  friend constexpr auto operator<=>(real a, real b) = default;
  friend constexpr bool operator==(real a, real b) = default;

 private:
  double value_ = 0;
};

inline real sqrt(real x) { return std::sqrt(x.value()); }
inline real log(real x) { return std::log(x.value()); }
inline real exp(real x) { return std::exp(x.value()); }
inline real sin(real x) { return std::sin(x.value()); }
inline real cos(real x) { return std::cos(x.value()); }
inline real floor(real x) { return std::floor(x.value()); }
inline real pow(real base, real exponent) { return std::pow(base.value(), exponent.value()); }
inline bool isfinite(real x) { return std::isfinite(x.value()); }

}  // namespace torvel
