// The extended format in software, on 64- and 128-bit integers: the values
// of the x87 80-bit format (a 64-bit significand, the exponent range of 15
// bits), bit for bit. Every operation and conversion rounds once to nearest
// even, underflows gradually to the extended subnormals, overflows to
// infinity and makes NaN as the x87 makes it. `ext` uses it where long
// double is not the x87 format.
//
// A value is held unpacked, so that no operation has to take its operands
// apart: a sign, an exponent and a significand with its top bit set (a
// subnormal normalized, its exponent below the format's least). Each
// operation computes the exact result or enough of it (a guard bit and a
// sticky bit below the 64 kept ones), and `round_pack` rounds that once.
// `from_bits` and `sign_exponent`/`significand` read and give the x87
// memory image.
#pragma once

#include <bit>
#include <concepts>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace torvel {

class soft_extended {
 public:
  constexpr soft_extended() = default;
  constexpr soft_extended(double value) : soft_extended(from_double(value)) {}
  // A float is exact here as through a double, without the widening to double.
  constexpr soft_extended(float value) : soft_extended(from_float(value)) {}
  template <std::integral I>
  constexpr soft_extended(I value) : soft_extended(from_whole(value)) {}

  // The x87 memory image: bits 0-63 the significand, 64-79 sign and exponent.
  static constexpr soft_extended from_bits(std::uint16_t sign_exponent, std::uint64_t significand) {
    bool negative = (sign_exponent & sign_bit) != 0;
    int biased = sign_exponent & all_ones;
    if (biased == all_ones) return held(negative, special, significand);
    if (biased != 0) return held(negative, biased - bias, significand);
    if (significand == 0) return signed_zero(negative);
    int shift = std::countl_zero(significand);
    return held(negative, least_exponent - shift, significand << shift);
  }
  constexpr std::uint16_t sign_exponent() const {
    int biased = exponent_ == special ? all_ones : exponent_ < least_exponent ? 0 : exponent_ + bias;
    return static_cast<std::uint16_t>((negative_ ? sign_bit : 0) | biased);
  }
  constexpr std::uint64_t significand() const {
    if (exponent_ == zero || exponent_ >= least_exponent) return significand_;
    return significand_ >> (least_exponent - exponent_);
  }

  friend constexpr soft_extended operator+(soft_extended a, soft_extended b) { return sum(a, b); }
  friend constexpr soft_extended operator-(soft_extended a, soft_extended b) {
    // A NaN comes through a subtraction with its own sign, as through a sum.
    return a.is_nan() || b.is_nan() ? either_nan(a, b) : sum(a, -b);
  }
  friend constexpr soft_extended operator*(soft_extended a, soft_extended b) { return product(a, b); }
  friend constexpr soft_extended operator/(soft_extended a, soft_extended b) { return quotient(a, b); }
  friend constexpr soft_extended operator-(soft_extended a) {
    a.negative_ = !a.negative_;
    return a;
  }

  // NaN is unordered, -0 equals 0.
  friend constexpr bool operator==(soft_extended a, soft_extended b) {
    if (a.is_nan() || b.is_nan()) return false;
    if (a.is_zero() && b.is_zero()) return true;
    return a.negative_ == b.negative_ && a.exponent_ == b.exponent_ && a.significand_ == b.significand_;
  }
  friend constexpr bool operator<(soft_extended a, soft_extended b) {
    return !a.is_nan() && !b.is_nan() && a.order() < b.order();
  }
  friend constexpr bool operator>(soft_extended a, soft_extended b) { return b < a; }
  friend constexpr bool operator<=(soft_extended a, soft_extended b) {
    return !a.is_nan() && !b.is_nan() && a.order() <= b.order();
  }
  friend constexpr bool operator>=(soft_extended a, soft_extended b) { return b <= a; }

  friend constexpr double to_double(soft_extended a) {
    return std::bit_cast<double>(a.narrow<53, 11>());
  }
  friend constexpr float to_float(soft_extended a) {
    // A normal single, the usual case: the significand's top 24 bits, plus
    // one when the 40 below are above half of their unit, or exactly half
    // with the kept bits odd; a carry out of them moves into the exponent as
    // it should, up to infinity.
    if (unsigned(a.exponent_ + 126) < 254) [[likely]] {
      std::uint64_t kept = a.significand_ >> 40;
      std::uint64_t below_half = (std::uint64_t{1} << 39) - 1 + (kept & 1);
      auto rounded = static_cast<std::uint64_t>((u128(a.significand_) + below_half) >> 40);
      auto bits = static_cast<std::uint32_t>((std::uint64_t{a.negative_} << 31) |
                                             ((std::uint64_t(a.exponent_ + 126) << 23) + rounded));
      return std::bit_cast<float>(bits);
    }
    return std::bit_cast<float>(static_cast<std::uint32_t>(a.narrow<24, 8>()));
  }

 private:
  // __extension__: the library's users may compile with -Wpedantic.
  __extension__ typedef unsigned __int128 u128;
  __extension__ typedef __int128 i128;
  static constexpr std::uint16_t sign_bit = 0x8000;
  // The exponents held for zero, and for infinity and NaN.
  static constexpr int zero = -32768;
  static constexpr int special = 32767;
  static constexpr std::uint16_t all_ones = 0x7fff;  // infinity and NaN
  static constexpr int bias = 16383;
  static constexpr int least_exponent = 1 - bias;    // of a normal value
  static constexpr int greatest_exponent = bias;
  static constexpr std::uint64_t top = std::uint64_t{1} << 63;
  static constexpr std::uint64_t quiet = std::uint64_t{1} << 62;

  static constexpr soft_extended held(bool negative, int exponent, std::uint64_t significand) {
    soft_extended s;
    s.significand_ = significand;
    s.exponent_ = exponent;
    s.negative_ = negative;
    return s;
  }

  constexpr bool negative() const { return negative_; }
  constexpr bool is_nan() const { return exponent_ == special && significand_ != top; }
  constexpr bool is_infinite() const { return exponent_ == special && significand_ == top; }
  constexpr bool is_zero() const { return exponent_ == zero; }
  // Neither zero nor infinity nor NaN, in one comparison.
  constexpr bool ordinary() const { return unsigned(exponent_ - zero - 1) < unsigned(special - zero - 1); }

  static constexpr soft_extended signed_zero(bool negative) { return held(negative, zero, 0); }
  static constexpr soft_extended infinity(bool negative) { return held(negative, special, top); }
  // What the x87 makes of an invalid operation: the negative quiet NaN.
  static constexpr soft_extended default_nan() { return held(true, special, top | quiet); }
  // Of two NaNs the x87 keeps the larger significand, of two alike the
  // positive one, and quiets it.
  static constexpr soft_extended either_nan(soft_extended a, soft_extended b) {
    soft_extended n = !b.is_nan()                                 ? a
                      : !a.is_nan()                               ? b
                      : a.significand_ != b.significand_          ? (a.significand_ > b.significand_ ? a : b)
                      : a.negative()                              ? b
                                                                  : a;
    n.significand_ |= quiet;
    return n;
  }

  // Magnitude with the exponent above the significand, signed: in the order of the values.
  constexpr i128 order() const {
    if (is_zero()) return 0;
    auto magnitude = static_cast<i128>((u128(exponent_ - zero) << 64) | significand_);
    return negative_ ? -magnitude : magnitude;
  }

  // v >> n for 0 < n, with whatever is shifted out kept as the lowest bit.
  static constexpr u128 shift_right_sticky(u128 v, int n) {
    if (n >= 128) return v != 0;
    return (v >> n) | u128((v & ((u128(1) << n) - 1)) != 0);
  }

  // significand x 2^(exponent - 127), the significand's top bit set, rounded
  // once to nearest even: to a subnormal below the least exponent, to
  // infinity above the greatest.
  static constexpr soft_extended round_pack(bool negative, int exponent, u128 significand) {
    if (exponent < least_exponent) [[unlikely]]
      return round_subnormal(negative, exponent, significand);
    auto kept = static_cast<std::uint64_t>(significand >> 64);
    auto rest = static_cast<std::uint64_t>(significand);
    if (rest > top || (rest == top && (kept & 1))) {
      if (++kept == 0) {
        kept = top;
        ++exponent;
      }
    }
    if (exponent > greatest_exponent) return infinity(negative);
    return held(negative, exponent, kept);
  }

  // Rounded to the subnormals' fixed last place, then held normalized again.
  [[gnu::cold, gnu::noinline]] static constexpr soft_extended round_subnormal(bool negative, int exponent,
                                                                              u128 significand) {
    significand = shift_right_sticky(significand, least_exponent - exponent);
    auto kept = static_cast<std::uint64_t>(significand >> 64);
    auto rest = static_cast<std::uint64_t>(significand);
    if (rest > top || (rest == top && (kept & 1))) ++kept;
    if (kept == 0) return signed_zero(negative);
    int shift = std::countl_zero(kept);
    return held(negative, least_exponent - shift, kept << shift);
  }

  static constexpr soft_extended from_double(double value) {
    auto bits = std::bit_cast<std::uint64_t>(value);
    bool negative = (bits >> 63) != 0;
    int exponent = static_cast<int>((bits >> 52) & 0x7ff);
    std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (unsigned(exponent - 1) < 0x7fe) [[likely]]
      return held(negative, exponent - 1023, top | (fraction << 11));
    if (exponent == 0x7ff) return held(negative, special, fraction == 0 ? top : top | quiet | (fraction << 11));
    if (fraction == 0) return signed_zero(negative);
    int shift = std::countl_zero(fraction);  // a subnormal double
    return held(negative, -1011 - shift, fraction << shift);
  }

  static constexpr soft_extended from_float(float value) {
    auto bits = std::bit_cast<std::uint32_t>(value);
    bool negative = (bits >> 31) != 0;
    int exponent = static_cast<int>((bits >> 23) & 0xff);
    std::uint64_t fraction = bits & ((std::uint32_t{1} << 23) - 1);
    // The exponent's bits are shifted out above, but for the lowest, where the leading bit goes.
    if (unsigned(exponent - 1) < 0xfe) [[likely]]
      return held(negative, exponent - 127, top | (std::uint64_t{bits} << 40));
    if (exponent == 0xff) return held(negative, special, fraction == 0 ? top : top | quiet | (fraction << 40));
    if (fraction == 0) return signed_zero(negative);
    int shift = std::countl_zero(fraction);  // a subnormal float
    return held(negative, -86 - shift, fraction << shift);
  }

  template <std::integral I>
  static constexpr soft_extended from_whole(I value) {
    static_assert(sizeof(I) <= sizeof(std::uint64_t), "a whole number wider than 64 bits");
    bool negative = false;
    if constexpr (std::is_signed_v<I>) negative = value < 0;
    auto magnitude = static_cast<std::uint64_t>(value);
    if (negative) magnitude = 0 - magnitude;
    if (magnitude == 0) return signed_zero(false);
    int shift = std::countl_zero(magnitude);
    return held(negative, 63 - shift, magnitude << shift);
  }

  // The IEEE binary format with `digits` significand bits (the hidden one
  // counted) and `exponent_bits`, as its bits, rounded once to nearest even.
  template <int digits, int exponent_bits>
  constexpr std::uint64_t narrow() const {
    constexpr int format_bias = (1 << (exponent_bits - 1)) - 1;
    constexpr std::uint64_t infinite = std::uint64_t{(1 << exponent_bits) - 1} << (digits - 1);
    std::uint64_t sign = std::uint64_t{negative()} << (digits - 1 + exponent_bits);
    // A normal result, the usual one, in one comparison.
    if (unsigned(exponent_ - (1 - format_bias)) < unsigned(2 * format_bias)) [[likely]] {
      // Adding the significand with its leading bit carries a rounding up
      // into the exponent, the greatest value's into infinity.
      std::uint64_t kept = round_shift(significand_, 64 - digits);
      return sign | ((std::uint64_t(exponent_ + format_bias - 1) << (digits - 1)) + kept);
    }
    if (is_zero()) return sign;
    if (exponent_ == special) {
      if (is_infinite()) return sign | infinite;
      // A NaN keeps the top of its payload, quieted.
      return sign | infinite | ((significand_ & ~top) >> (64 - digits)) | (std::uint64_t{1} << (digits - 2));
    }
    if (exponent_ > format_bias) return sign | infinite;
    // Below the format's least normal exponent fewer bits are kept, and a
    // subnormal has no exponent.
    return sign | round_shift(significand_, 64 - digits + 1 - format_bias - exponent_);
  }

  // significand >> drop, rounded to nearest even.
  static constexpr std::uint64_t round_shift(std::uint64_t significand, int drop) {
    if (drop > 64) return 0;
    if (drop == 64) return significand > top ? 1 : 0;
    std::uint64_t kept = significand >> drop;
    std::uint64_t rest = significand & ((std::uint64_t{1} << drop) - 1);
    std::uint64_t half = std::uint64_t{1} << (drop - 1);
    return kept + (rest > half || (rest == half && (kept & 1)));
  }

  // A sum's smaller significand aligned when the exponents are equal or 64 and more apart.
  static constexpr void align_far(std::uint64_t significand, int apart, std::uint64_t& high, std::uint64_t& low) {
    high = 0;
    if (apart == 0) {
      high = significand, low = 0;
    } else if (apart == 64) {
      low = significand;
    } else if (apart < 128) {
      low = (significand >> (apart - 64)) | ((significand << (128 - apart)) != 0);
    } else {
      low = 1;
    }
  }

  // The operations' rare cases, called out of line with their operands as six
  // scalars: passed as two values, they would be packed into registers on the
  // usual path too, ahead of the branch that takes the rare one.
  using two_operands = soft_extended (*)(soft_extended, soft_extended);
  template <two_operands rare>
  [[gnu::noinline]] static constexpr soft_extended out_of_line(std::uint64_t x_significand, std::int32_t x_exponent,
                                                                bool x_negative, std::uint64_t y_significand,
                                                                std::int32_t y_exponent, bool y_negative) {
    return rare(held(x_negative, x_exponent, x_significand), held(y_negative, y_exponent, y_significand));
  }
  template <two_operands rare>
  static constexpr soft_extended call_out_of_line(soft_extended x, soft_extended y) {
    return out_of_line<rare>(x.significand_, x.exponent_, x.negative_, y.significand_, y.exponent_, y.negative_);
  }

  // Zeros, infinities and NaN are out of the way of the operations' own
  // work, which then fits where it is called.
  [[gnu::cold]] static constexpr soft_extended special_sum(soft_extended x, soft_extended y) {
    if (x.is_nan() || y.is_nan()) return either_nan(x, y);
    if (x.is_infinite() && y.is_infinite()) return x.negative() == y.negative() ? x : default_nan();
    if (x.is_infinite()) return x;
    if (y.is_infinite()) return y;
    if (x.is_zero() && y.is_zero()) return signed_zero(x.negative() && y.negative());
    return x.is_zero() ? y : x;
  }

  [[gnu::cold]] static constexpr soft_extended special_product(soft_extended x, soft_extended y) {
    if (x.is_nan() || y.is_nan()) return either_nan(x, y);
    bool negative = x.negative() != y.negative();
    if (x.is_infinite() || y.is_infinite()) return x.is_zero() || y.is_zero() ? default_nan() : infinity(negative);
    return signed_zero(negative);
  }

  [[gnu::cold]] static constexpr soft_extended special_quotient(soft_extended x, soft_extended y) {
    if (x.is_nan() || y.is_nan()) return either_nan(x, y);
    bool negative = x.negative() != y.negative();
    if (x.is_infinite()) return y.is_infinite() ? default_nan() : infinity(negative);
    if (y.is_infinite()) return signed_zero(negative);
    if (x.is_zero()) return y.is_zero() ? default_nan() : signed_zero(negative);
    return infinity(negative);  // by zero
  }

  // The usual sum, inlined where it is used: two ordinary values of one sign
  // less than 64 binary places apart. Every other goes to `general_sum`.
  static constexpr soft_extended sum(soft_extended x, soft_extended y) {
    if (x.ordinary() && y.ordinary() && x.negative_ == y.negative_) [[likely]] {
      bool swapped = x.exponent_ < y.exponent_;
      soft_extended a = swapped ? y : x, b = swapped ? x : y;
      auto apart = unsigned(a.exponent_ - b.exponent_);
      if (apart < 64) [[likely]] {
        // b's significand against a's: `high` beside it, `low` the 64 bits
        // below (nothing of b falls further down). Shifted in two steps, so
        // that equal exponents shift by 64 without an undefined shift.
        std::uint64_t high = b.significand_ >> apart;
        std::uint64_t low = (b.significand_ << 1) << (63 - apart);
        return same_sign_sum(a.negative_, a.exponent_, a.significand_, high, low);
      }
    }
    return call_out_of_line<general_sum>(x, y);
  }

  // a's significand plus b's aligned as `high` and `low`, rounded.
  static constexpr soft_extended same_sign_sum(bool negative, int exponent, std::uint64_t a, std::uint64_t high,
                                               std::uint64_t low) {
    std::uint64_t sum = a + high;
    if (sum < high) {  // a carry: one bit more above, one less kept below
      low = (low >> 1) | (low & 1) | (sum << 63);
      sum = (sum >> 1) | top;
      ++exponent;
    }
    return round_pack(negative, exponent, (u128(sum) << 64) | low);
  }

  static constexpr soft_extended general_sum(soft_extended x, soft_extended y) {
    if (!x.ordinary() || !y.ordinary()) [[unlikely]]
      return special_sum(x, y);
    // a the larger in magnitude, b the smaller.
    bool swapped = x.exponent_ < y.exponent_ || (x.exponent_ == y.exponent_ && x.significand_ < y.significand_);
    soft_extended a = swapped ? y : x, b = swapped ? x : y;
    // b's significand against a's: `high` beside it, `low` the 64 bits
    // below, whose lowest bit keeps whatever of b falls further down.
    int apart = a.exponent_ - b.exponent_;
    std::uint64_t high, low;
    if (unsigned(apart - 1) < 63) [[likely]] {
      low = b.significand_ << (64 - apart);
      high = b.significand_ >> apart;
    } else {
      align_far(b.significand_, apart, high, low);
    }
    if (a.negative_ == b.negative_) return same_sign_sum(a.negative_, a.exponent_, a.significand_, high, low);
    // The top bit falls by at most one unless b lies within a bit of a,
    // where the difference is exact.
    u128 exact = (u128(a.significand_) << 64) - ((u128(high) << 64) | low);
    if (exact == 0) return signed_zero(false);  // an exact cancellation is +0
    int shift = top_zeros(exact);
    return round_pack(a.negative_, a.exponent_ - shift, exact << shift);
  }

  static constexpr soft_extended product(soft_extended a, soft_extended b) {
    if (!a.ordinary() || !b.ordinary()) [[unlikely]]
      return call_out_of_line<special_product>(a, b);
    bool negative = a.negative_ != b.negative_;
    u128 exact = u128(a.significand_) * b.significand_;  // its top bit is bit 127 or 126
    int exponent = a.exponent_ + b.exponent_ + 1;
    if (!(exact >> 127)) exact <<= 1, --exponent;
    return round_pack(negative, exponent, exact);
  }

  static constexpr soft_extended quotient(soft_extended a, soft_extended b) {
    if (!a.ordinary() || !b.ordinary()) [[unlikely]]
      return call_out_of_line<special_quotient>(a, b);
    bool negative = a.negative_ != b.negative_;
    // The dividend placed so that the quotient has exactly 64 bits.
    bool smaller = a.significand_ < b.significand_;
    u128 dividend = smaller ? u128(a.significand_) << 64 : u128(a.significand_) << 63;
    auto [q, r] = divide(dividend, b.significand_);
    // The remainder against half the divisor gives the guard bit; it is never
    // exactly half (a 64-bit quotient of 64-bit significands that was would
    // need an odd factor of the dividend above 2^64), so something always
    // lies beyond the guard bit.
    int exponent = a.exponent_ - b.exponent_ - (smaller ? 1 : 0);
    if (exponent < least_exponent) [[unlikely]] {
      std::uint64_t below = r == 0 ? 0 : r < b.significand_ - r ? 1 : top | 1;
      return round_subnormal(negative, exponent, (u128(q) << 64) | below);
    }
    // Rounded up when more than half a unit is left, never exactly half. It
    // never carries out: the exact quotient is below 2^64 - 1 when a's
    // significand is the smaller ((b - 1) x 2^64 / b at most), and below
    // 2^64 - 1/2 otherwise ((2b - 1) x 2^63 / b at most).
    q += r > b.significand_ - r;
    if (exponent > greatest_exponent) return infinity(negative);
    return held(negative, exponent, q);
  }

  struct division {
    std::uint64_t quotient, remainder;
  };

  // The 64-bit quotient of a dividend below divisor x 2^64 (the divisor's top
  // bit set), and its remainder. One division takes some 45 cycles on x86-64
  // (divq; elsewhere it is a library call), and a table's rows mostly divide
  // by the same divisor, an input or a constant: a divisor met twice running
  // gets its reciprocal, and every division by it after that is two
  // multiplications, until another divisor comes. Each thread keeps its own.
  static constexpr division divide(u128 dividend, std::uint64_t divisor) {
    if (std::is_constant_evaluated()) return divide_once(dividend, divisor);
    const memo& m = last_divisors;
    if (m.divisor == divisor) [[likely]]
      return divide_by_reciprocal(dividend, divisor, m.reciprocal);
    return divide_anew(dividend, divisor);
  }

  // The divisor whose reciprocal is held, and the last one divided by. No
  // divisor is 0, so a thread starts with neither.
  struct memo {
    std::uint64_t divisor, reciprocal, seen;
  };
  static inline thread_local memo last_divisors{};

  // By another divisor than the last one's: out of line, off the usual path.
  [[gnu::noinline]] static division divide_anew(u128 dividend, std::uint64_t divisor) {
    memo& m = last_divisors;
    if (m.seen != divisor) {
      m.seen = divisor;
      return divide_once(dividend, divisor);
    }
    // floor((2^128 - 1) / divisor) - 2^64
    m.reciprocal = divide_once((u128(~divisor) << 64) | ~std::uint64_t{0}, divisor).quotient;
    m.divisor = divisor;
    return divide_by_reciprocal(dividend, divisor, m.reciprocal);
  }

  // Division by a normalized divisor through its reciprocal (Moller and
  // Granlund, "Improved division by invariant integers", 2011, algorithm 4):
  // the estimate is the quotient or one more, mended without a branch, or in
  // general, rarely, one short. That last never happens to the dividends a
  // quotient places, whose low 64 bits are 0 or 2^63 (as the same steps with
  // 16-bit words, tried on every such dividend, show), but it keeps the
  // division right for any dividend.
  static constexpr division divide_by_reciprocal(u128 dividend, std::uint64_t divisor, std::uint64_t reciprocal) {
    u128 estimate = u128(reciprocal) * static_cast<std::uint64_t>(dividend >> 64) + dividend;
    auto q = static_cast<std::uint64_t>(estimate >> 64) + 1;
    std::uint64_t r = static_cast<std::uint64_t>(dividend) - q * divisor;
    std::uint64_t over = 0 - std::uint64_t{r > static_cast<std::uint64_t>(estimate)};
    q += over;
    r += over & divisor;
    if (r >= divisor) [[unlikely]] {
      ++q;
      r -= divisor;
    }
    return {q, r};
  }

  static constexpr division divide_once(u128 dividend, std::uint64_t divisor) {
#if defined(__x86_64__) && !defined(TORVEL_SOFT_PORTABLE_DIVISION)
    // One divq: the general 128-bit division is a library call around it.
    if (!std::is_constant_evaluated()) {
      std::uint64_t q, r;
      asm("divq %[d]"
          : "=a"(q), "=d"(r)
          : "a"(static_cast<std::uint64_t>(dividend)), "d"(static_cast<std::uint64_t>(dividend >> 64)),
            [d] "r"(divisor)
          : "cc");
      return {q, r};
    }
#endif
    auto q = static_cast<std::uint64_t>(dividend / divisor);
    return {q, static_cast<std::uint64_t>(dividend - u128(q) * divisor)};
  }

  static constexpr int top_zeros(u128 v) {
    auto high = static_cast<std::uint64_t>(v >> 64);
    return high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<std::uint64_t>(v));
  }

  std::uint64_t significand_ = 0;
  std::int32_t exponent_ = zero;
  bool negative_ = false;
};

}  // namespace torvel
