// The software extended type against the x87 long double, bit for bit: the
// four operations and the conversions from whole numbers and doubles and to
// single and double precision, on random operands with many chosen to lie on
// or next to a rounding midpoint. Only where long double is the x87 format.
#include <cfloat>

#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>

#include <torvel/kit/soft_extended.h>
#include "support/random_bits.h"

namespace torvel {
namespace {

constexpr int operations_per_kind = 10'000'000;

using torvel::testing::random_bits;

// A long double with a random sign and exponent in [low, high]. Its
// significand is full, or short (so that sums and products of two fall
// exactly on a midpoint), or a single bit.
long double random_extended(random_bits& r, int low, int high) {
  std::uint64_t significand = r.next() | (std::uint64_t{1} << 63);
  switch (r.next() % 4) {
    case 0: significand &= ~std::uint64_t{0} << r.between(20, 62); break;
    case 1: significand = std::uint64_t{1} << 63; break;
    default: break;
  }
  long double v = std::ldexp(static_cast<long double>(significand), r.between(low, high) - 63);
  return (r.next() & 1) ? -v : v;
}

// The value as a long double, taken from the software type's own bits so
// that no conversion of the type under test is involved.
long double exactly(const soft_extended& s) {
  const auto& b = s.value().backend();
  using backend = std::decay_t<decltype(b)>;
  long double v;
  if (b.exponent() == backend::exponent_zero)
    v = 0.0L;
  else if (b.exponent() == backend::exponent_infinity)
    v = INFINITY;
  else if (b.exponent() == backend::exponent_nan)
    return NAN;
  else
    v = std::ldexp(static_cast<long double>(b.bits().limbs()[0]), b.exponent() - 63);
  return b.sign() ? -v : v;
}

soft_extended soft(long double v) { return soft_extended::number(v); }

// The same bit pattern, so that -0 differs from 0; every NaN counts as one.
template <class F>
bool same_bits(F a, F b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return std::memcmp(&a, &b, sizeof(F) == 16 ? 10 : sizeof(F)) == 0;
}

TEST(soft_extended, its_own_bits_read_back_what_it_was_given) {
  random_bits r{1};
  for (int i = 0; i < 100000; ++i) {
    long double v = random_extended(r, -16000, 16000);
    ASSERT_TRUE(same_bits(exactly(soft(v)), v)) << std::hexfloat << v;
  }
}

enum class operation { add, subtract, multiply, divide };

class soft_arithmetic : public ::testing::TestWithParam<operation> {};

TEST_P(soft_arithmetic, rounds_as_the_x87_does) {
  random_bits r{static_cast<std::uint64_t>(GetParam()) + 100};
  int failures = 0;
  for (int i = 0; i < operations_per_kind && failures < 5; ++i) {
    long double a = random_extended(r, -400, 400);
    long double b;
    switch (r.next() % 4) {
      case 0: b = random_extended(r, -400, 400); break;
      case 1: b = std::ldexp(a, -r.between(0, 70)) * (r.next() & 1 ? 1 : -1); break;  // lands on or next to a's last bit
      case 2: b = (r.next() & 1) ? a : -a; break;                                        // exact cancellation, signed zeros
      default: b = random_extended(r, -4, 4); break;
    }
    if (r.next() % 64 == 0) b = (r.next() & 1) ? 0.0L : -0.0L;
    long double native = 0;
    soft_extended s;
    switch (GetParam()) {
      case operation::add: native = a + b, s = soft(a) + soft(b); break;
      case operation::subtract: native = a - b, s = soft(a) - soft(b); break;
      case operation::multiply: native = a * b, s = soft(a) * soft(b); break;
      case operation::divide: native = a / b, s = soft(a) / soft(b); break;
    }
    if (!same_bits(exactly(s), native)) {
      ++failures;
      ADD_FAILURE() << std::hexfloat << a << " op " << b << ": x87 " << native << ", software " << exactly(s);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(each, soft_arithmetic,
                         ::testing::Values(operation::add, operation::subtract, operation::multiply,
                                           operation::divide));

// A value on a midpoint of a narrower format with `keep` significand bits
// whose least subnormal is 2^`least` (so its midpoints are never finer than
// half that), or next to one by as little as the extended format can tell.
long double near_midpoint(random_bits& r, int keep, int least, int low, int high) {
  long double v = random_extended(r, low, high);
  long double half_unit = std::ldexp(1.0L, std::max(std::ilogb(v) - keep, least - 1));
  long double m = std::trunc(v / (2 * half_unit)) * (2 * half_unit) + std::copysign(half_unit, v);
  long double nudge = std::copysign(std::ldexp(half_unit, -r.between(1, 63 - keep)), v);
  switch (r.next() % 3) {
    case 0: return m;
    case 1: return m + nudge;
    default: return m - nudge;
  }
}

TEST(soft_extended, rounds_to_single_precision_once_as_the_x87_does) {
  random_bits r{7};
  int failures = 0;
  for (int i = 0; i < operations_per_kind && failures < 5; ++i) {
    // Normal, subnormal and overflowing single-precision results alike.
    long double v = (i & 1) ? random_extended(r, -160, 130) : near_midpoint(r, 24, -149, -160, 130);
    float native = static_cast<float>(v);
    float software = to_float(soft(v));
    if (!same_bits(native, software)) {
      ++failures;
      ADD_FAILURE() << std::hexfloat << v << ": x87 " << native << ", software " << software;
    }
  }
}

TEST(soft_extended, rounds_to_double_precision_as_the_x87_does) {
  random_bits r{8};
  int failures = 0;
  for (int i = 0; i < operations_per_kind && failures < 5; ++i) {
    long double v = (i & 1) ? random_extended(r, -1090, 1030) : near_midpoint(r, 53, -1074, -1090, 1030);
    double native = static_cast<double>(v);
    double software = to_double(soft(v));
    if (!same_bits(native, software)) {
      ++failures;
      ADD_FAILURE() << std::hexfloat << v << ": x87 " << native << ", software " << software;
    }
  }
}

TEST(soft_extended, takes_doubles_and_whole_numbers_exactly) {
  random_bits r{9};
  int failures = 0;
  for (int i = 0; i < operations_per_kind && failures < 5; ++i) {
    std::uint64_t u = r.next();
    double d;
    std::memcpy(&d, &u, sizeof d);
    if (std::isnan(d)) continue;
    long whole = static_cast<long>(r.next()) >> r.between(0, 63);
    int small = static_cast<int>(r.next());
    bool same = same_bits(exactly(soft_extended(d)), static_cast<long double>(d)) &&
                same_bits(exactly(soft_extended(whole)), static_cast<long double>(whole)) &&
                same_bits(exactly(soft_extended(small)), static_cast<long double>(small));
    if (!same) {
      ++failures;
      ADD_FAILURE() << std::hexfloat << d << " " << whole << " " << small;
    }
  }
}

}  // namespace
}  // namespace torvel

#endif
