// The extended format in software: a 64-bit significand and the x87 exponent
// range, every operation and conversion rounded once to nearest even.
// `ext` uses it where long double is not the x87 format.
#pragma once

#include <boost/multiprecision/cpp_bin_float.hpp>
#include <concepts>

namespace torvel {

// Carries one Boost binary float behind ordinary operators, so formulas read the same as with a
// built-in type. Doubles, integers and Boost numbers enter through implicit constructors. Each
// arithmetic operator works on the wrapped numbers, and its result returns to the class through
// the constructor from `number`; to_double and to_float lead out again.
class soft_extended {
 public:
  using number = boost::multiprecision::number<
      boost::multiprecision::backends::cpp_bin_float<64, boost::multiprecision::backends::digit_base_2, void,
                                                     std::int16_t, -16382, 16383>,
      boost::multiprecision::et_off>;

  soft_extended() = default;
  // Exact, since 53 bits fit in 64; a decimal constant such as 0.00426 still brings along its
  // rounding to double.
  soft_extended(double value) : value_(value) {}
  // Keeps 64-bit integers whole: by way of double, 9007199254740993 would become 9007199254740992.
  template <std::integral I>
  soft_extended(I value) : value_(value) {}
  soft_extended(const number& value) : value_(value) {}

  const number& value() const { return value_; }

  // With et_off the sum is a plain `number`, one implicit conversion away from the return type.
  friend soft_extended operator+(const soft_extended& a, const soft_extended& b) { return a.value_ + b.value_; }
  friend soft_extended operator-(const soft_extended& a, const soft_extended& b) { return a.value_ - b.value_; }
  friend soft_extended operator*(const soft_extended& a, const soft_extended& b) { return a.value_ * b.value_; }
  friend soft_extended operator/(const soft_extended& a, const soft_extended& b) { return a.value_ / b.value_; }
  friend soft_extended operator-(const soft_extended& a) { return -a.value_; }

  friend bool operator==(const soft_extended& a, const soft_extended& b) { return a.value_ == b.value_; }
  friend bool operator<(const soft_extended& a, const soft_extended& b) { return a.value_ < b.value_; }
  friend bool operator>(const soft_extended& a, const soft_extended& b) { return a.value_ > b.value_; }
  friend bool operator<=(const soft_extended& a, const soft_extended& b) { return a.value_ <= b.value_; }
  friend bool operator>=(const soft_extended& a, const soft_extended& b) { return a.value_ >= b.value_; }

  friend double to_double(const soft_extended& a) { return a.value_.convert_to<double>(); }
  // Converts directly, not through double: 1 + 2^-24 + 2^-60 gives 1 + 2^-23 here, while a stop at
  // double would drop the last term and round the tie down to 1.
  friend float to_float(const soft_extended& a) { return a.value_.convert_to<float>(); }

 private:
  number value_;
};

}  // namespace torvel
