// The extended format in software: a 64-bit significand and the x87 exponent
// range, every operation and conversion rounded once to nearest even.
// `ext` uses it where long double is not the x87 format.
//
// Boost.Multiprecision's cpp_bin_float does the products, quotients and
// conversions exactly as the x87 rounds them. Its sums and differences do
// not: when the smaller operand lies wholly below the larger one's last bit
// and the signs differ, it drops the larger by one unit instead of keeping
// it. So sums and differences are rounded here, on 128-bit integers.
#pragma once

#include <boost/multiprecision/cpp_bin_float.hpp>
#include <concepts>
#include <cstdint>
#include <utility>

namespace torvel {

class soft_extended {
 public:
  using number = boost::multiprecision::number<
      boost::multiprecision::backends::cpp_bin_float<64, boost::multiprecision::backends::digit_base_2, void,
                                                     std::int16_t, -16382, 16383>,
      boost::multiprecision::et_off>;

  soft_extended() = default;
  soft_extended(double value) : value_(value) {}
  template <std::integral I>
  soft_extended(I value) : value_(value) {}
  soft_extended(const number& value) : value_(value) {}

  const number& value() const { return value_; }

  friend soft_extended operator+(const soft_extended& a, const soft_extended& b) { return sum(a.value_, b.value_); }
  friend soft_extended operator-(const soft_extended& a, const soft_extended& b) { return sum(a.value_, -b.value_); }
  friend soft_extended operator*(const soft_extended& a, const soft_extended& b) { return a.value_ * b.value_; }
  friend soft_extended operator/(const soft_extended& a, const soft_extended& b) { return a.value_ / b.value_; }
  friend soft_extended operator-(const soft_extended& a) { return -a.value_; }

  friend bool operator==(const soft_extended& a, const soft_extended& b) { return a.value_ == b.value_; }
  friend bool operator<(const soft_extended& a, const soft_extended& b) { return a.value_ < b.value_; }
  friend bool operator>(const soft_extended& a, const soft_extended& b) { return a.value_ > b.value_; }
  friend bool operator<=(const soft_extended& a, const soft_extended& b) { return a.value_ <= b.value_; }
  friend bool operator>=(const soft_extended& a, const soft_extended& b) { return a.value_ >= b.value_; }

  friend double to_double(const soft_extended& a) { return a.value_.convert_to<double>(); }
  friend float to_float(const soft_extended& a) { return a.value_.convert_to<float>(); }

 private:
  // A finite value other than zero: significand x 2^(exponent - 63), the top bit set.
  struct parts {
    bool negative;
    int exponent;
    std::uint64_t significand;
  };

  static bool ordinary(const number& n) {
    auto e = n.backend().exponent();
    using backend = number::backend_type;
    return e != backend::exponent_zero && e != backend::exponent_infinity && e != backend::exponent_nan;
  }

  static parts split(const number& n) {
    std::uint64_t significand = 0;
    boost::multiprecision::default_ops::eval_convert_to(&significand, n.backend().bits());
    return {n.backend().sign(), static_cast<int>(n.backend().exponent()), significand};
  }

  __extension__ typedef unsigned __int128 u128;

  static int top_bit(u128 v) {
    auto high = static_cast<std::uint64_t>(v >> 64);
    return high != 0 ? 127 - __builtin_clzll(high) : 63 - __builtin_clzll(static_cast<std::uint64_t>(v));
  }

  // a + b, rounded once to nearest even.
  static number sum(const number& x, const number& y) {
    if (!ordinary(x) || !ordinary(y)) return x + y;  // zeros, infinities and NaN
    parts a = split(x), b = split(y);
    if (a.exponent < b.exponent || (a.exponent == b.exponent && a.significand < b.significand)) std::swap(a, b);
    // Two bits of headroom above, 62 guard bits below; whatever of b falls
    // further down survives as a sticky lowest bit.
    u128 big = u128(a.significand) << 62;
    u128 small = u128(b.significand) << 62;
    int apart = a.exponent - b.exponent;
    if (apart >= 126) {
      small = 1;
    } else if (apart > 0) {
      bool sticky = (small & ((u128(1) << apart) - 1)) != 0;
      small = (small >> apart) | u128(sticky);
    }
    u128 exact = a.negative == b.negative ? big + small : big - small;
    if (exact == 0) return number(0);  // an exact cancellation is +0
    int top = top_bit(exact);
    int drop = top - 63;
    std::uint64_t significand;
    if (drop <= 0) {
      significand = static_cast<std::uint64_t>(exact << -drop);
    } else {
      significand = static_cast<std::uint64_t>(exact >> drop);
      u128 rest = exact & ((u128(1) << drop) - 1);
      u128 half = u128(1) << (drop - 1);
      if (rest > half || (rest == half && (significand & 1))) {
        if (++significand == 0) {
          significand = std::uint64_t{1} << 63;
          ++top;
        }
      }
    }
    number r = ldexp(number(significand), a.exponent + (top - 125) - 63);
    return a.negative ? number(-r) : r;
  }

  number value_;
};

}  // namespace torvel
