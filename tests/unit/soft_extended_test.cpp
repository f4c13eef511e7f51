// The software extended type against the x87 long double, bit for bit (NaN
// payloads and signs included): every operation and conversion the model
// uses, on random operands weighted towards the edges: subnormals, the
// rounding midpoints, overflow and underflow, infinities, NaN and zeros of
// both signs. Only where long double is the x87 format.
#include <cfloat>

#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include <torvel/kit/soft_extended.h>
#include "support/random_bits.h"

namespace torvel {
namespace {

constexpr int operations_per_kind = 10'000'000;

using torvel::testing::random_bits;

// Both types as their 80 bits: 64 of significand, then sign and exponent.
struct bits80 {
  std::uint64_t significand;
  std::uint16_t sign_exponent;
  friend bool operator==(const bits80&, const bits80&) = default;
};

long double native(bits80 b) {
  long double v = 0;
  std::memcpy(&v, &b.significand, 8);
  std::memcpy(reinterpret_cast<char*>(&v) + 8, &b.sign_exponent, 2);
  return v;
}
bits80 bits_of(long double v) {
  bits80 b{};
  std::memcpy(&b.significand, &v, 8);
  std::memcpy(&b.sign_exponent, reinterpret_cast<const char*>(&v) + 8, 2);
  return b;
}
soft_extended soft(bits80 b) { return soft_extended::from_bits(b.sign_exponent, b.significand); }
bits80 bits_of(soft_extended s) { return {s.significand(), s.sign_exponent()}; }

std::ostream& operator<<(std::ostream& o, bits80 b) {
  char text[32];
  std::snprintf(text, sizeof text, "%04x:%016llx", b.sign_exponent, static_cast<unsigned long long>(b.significand));
  return o << text;
}

constexpr std::uint64_t top = std::uint64_t{1} << 63;
constexpr int bias = 16383;

// A significand with the top bit set: full, short (so that sums and products
// fall exactly on a midpoint), or a single bit.
std::uint64_t random_significand(random_bits& r) {
  std::uint64_t s = r.next() | top;
  switch (r.next() % 4) {
    case 0: return s & (~std::uint64_t{0} << r.between(20, 62));
    case 1: return top;
    default: return s;
  }
}

bits80 with_sign(random_bits& r, int biased, std::uint64_t significand) {
  return {significand, static_cast<std::uint16_t>(biased | ((r.next() & 1) << 15))};
}

// A finite normal value whose unbiased exponent lies in [low, high].
bits80 normal(random_bits& r, int low, int high) {
  return with_sign(r, r.between(low, high) + bias, random_significand(r));
}

bits80 subnormal(random_bits& r) {
  std::uint64_t s = random_significand(r) >> r.between(1, 63);
  return with_sign(r, 0, s);
}

bits80 special(random_bits& r) {
  const std::uint64_t quiet = top | (std::uint64_t{1} << 62);
  switch (r.next() % 12) {
    case 0: return with_sign(r, 0, 0);
    case 1: return with_sign(r, 0x7fff, top);                                      // infinity
    case 2: return with_sign(r, 0x7fff, quiet);                                    // the default NaN's
    case 3: return with_sign(r, 0x7fff, quiet | (r.next() >> r.between(2, 63)));  // a payload
    case 4: return with_sign(r, 0x7fff, top | (r.next() >> r.between(2, 63)));    // signalling
    case 5: return with_sign(r, 0, 1);                                             // the least subnormal
    case 6: return with_sign(r, 0, top - 1);                                       // the greatest
    case 7: return with_sign(r, 1, top);                                           // the least normal
    case 8: return with_sign(r, 0x7ffe, ~std::uint64_t{0});                        // the greatest finite
    case 9: return with_sign(r, bias, top | 1);                                    // one and a unit
    case 10: return with_sign(r, bias - 1, ~std::uint64_t{0});                     // one less a unit
    default: return with_sign(r, bias, top);                                       // one
  }
}

// Any operand, mostly ordinary, often at an edge.
bits80 operand(random_bits& r) {
  switch (r.next() % 8) {
    case 0: return special(r);
    case 1: return subnormal(r);
    case 2: return normal(r, -bias + 1, -bias + 80);  // just above the subnormals
    case 3: return normal(r, bias - 80, bias);        // near overflow
    case 4: return normal(r, -bias + 1, bias);
    default: return normal(r, -400, 400);
  }
}

int exponent_of(bits80 a) { return (a.sign_exponent & 0x7fff) - bias; }

// A second operand chosen against the first so that the result lands where
// rounding is hardest: on or next to the first's last bit (sums), an exact
// cancellation, a result at the edge of overflow or of the subnormals.
bits80 partner(random_bits& r, bits80 a, bool scales) {
  int e = exponent_of(a);
  switch (r.next() % 6) {
    case 0: {
      long double b = std::ldexp(native(a), -r.between(0, 70));
      return bits_of((r.next() & 1) ? -b : b);
    }
    case 1: return {a.significand, static_cast<std::uint16_t>(a.sign_exponent ^ ((r.next() & 1) << 15))};
    case 2:
    case 3: {
      if (!scales) break;
      // A product or quotient near the greatest exponent, or among the subnormals.
      int target = (r.next() & 1) ? r.between(bias - 3, bias + 2) : r.between(-bias - 66, -bias + 2);
      int pick = std::clamp((r.next() & 1) ? target - e : e - target, -bias + 1, bias);
      return normal(r, pick, pick);
    }
    default: break;
  }
  return operand(r);
}

struct operation {
  const char* name;
  bool scales;  // a product or quotient: its partner is chosen by exponent
  long double (*x87)(long double, long double);
  soft_extended (*software)(soft_extended, soft_extended);
};

// Square root and power as the model defines them: the library's, on the
// value rounded to double, the double result entering the extended type again.
const operation operations[] = {
    {"add", false, [](long double a, long double b) { return a + b; },
     [](soft_extended a, soft_extended b) { return a + b; }},
    {"subtract", false, [](long double a, long double b) { return a - b; },
     [](soft_extended a, soft_extended b) { return a - b; }},
    {"multiply", true, [](long double a, long double b) { return a * b; },
     [](soft_extended a, soft_extended b) { return a * b; }},
    {"divide", true, [](long double a, long double b) { return a / b; },
     [](soft_extended a, soft_extended b) { return a / b; }},
    {"root", false, [](long double a, long double) -> long double { return std::sqrt(static_cast<double>(a)); },
     [](soft_extended a, soft_extended) { return soft_extended(std::sqrt(to_double(a))); }},
    {"power", false,
     [](long double a, long double b) -> long double { return std::pow(static_cast<double>(a), static_cast<double>(b)); },
     [](soft_extended a, soft_extended b) { return soft_extended(std::pow(to_double(a), to_double(b))); }},
};

class soft_arithmetic : public ::testing::TestWithParam<operation> {};

TEST_P(soft_arithmetic, rounds_as_the_x87_does) {
  const operation& op = GetParam();
  random_bits r{std::hash<std::string_view>{}(op.name)};
  int failures = 0;
  for (int i = 0; i < operations_per_kind && failures < 5; ++i) {
    bits80 a = operand(r);
    bits80 b = (r.next() & 1) ? operand(r) : partner(r, a, op.scales);
    if (r.next() & 1) std::swap(a, b);
    bits80 x87 = bits_of(op.x87(native(a), native(b)));
    // Twice: a quotient by a new divisor is one division, the next by the
    // same divisor goes through its reciprocal.
    for (int again = 0; again < 2; ++again) {
      bits80 software = bits_of(op.software(soft(a), soft(b)));
      if (!(x87 == software)) {
        ++failures;
        ADD_FAILURE() << op.name << " " << a << " " << b << ": x87 " << x87 << ", software " << software
                      << (again ? " the second time" : "");
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(each, soft_arithmetic, ::testing::ValuesIn(operations),
                         [](const auto& each_operation) { return std::string(each_operation.param.name); });

// Quotients whose remainder lies next to half the divisor (one below or
// above it, where the guard bit decides alone), or next to 0 or the divisor
// itself: the dividend is made from the divisor, a remainder and a quotient
// chosen so that the dividend's low 64 (or 63) bits are 0, as a significand
// placed for the division has them.
TEST(soft_extended, divides_next_to_half_a_unit_as_the_x87_does) {
  __extension__ typedef unsigned __int128 u128;
  random_bits r{11};
  int failures = 0;
  for (int made = 0; made < operations_per_kind / 10 && failures < 5;) {
    std::uint64_t b = random_significand(r) | 1;
    std::uint64_t inverse = b;  // of b modulo 2^64, by Newton's steps
    for (int step = 0; step < 5; ++step) inverse *= 2 - b * inverse;
    const std::uint64_t remainders[] = {b / 2, b / 2 + 1, 0, 1, b - 1};
    std::uint64_t remainder = remainders[r.next() % 5];
    bool smaller = r.next() & 1;  // a's significand below b's: the dividend is a x 2^64, else a x 2^63
    int low_bits = smaller ? 64 : 63;
    // q x b + remainder with its low bits 0.
    std::uint64_t q = (0 - remainder) * inverse;
    if (!smaller) q = (q & ((std::uint64_t{1} << 63) - 1)) | (r.next() & top);
    u128 dividend = u128(q) * b + remainder;
    if (dividend % (u128(1) << low_bits) != 0 || dividend >> 127) continue;
    auto a = static_cast<std::uint64_t>(dividend >> low_bits);
    if (!(a & top) || (a < b) != smaller) continue;
    ++made;
    int ea = r.between(-300, 300), eb = r.between(-300, 300);
    bits80 x = with_sign(r, ea + bias, a), y = with_sign(r, eb + bias, b);
    bits80 x87 = bits_of(native(x) / native(y));
    for (int again = 0; again < 2; ++again) {  // by a new divisor, then by its reciprocal
      bits80 software = bits_of(soft(x) / soft(y));
      if (!(x87 == software)) {
        ++failures;
        ADD_FAILURE() << x << " / " << y << ": x87 " << x87 << ", software " << software
                      << (again ? " the second time" : "");
      }
    }
  }
}

TEST(soft_extended, compares_as_the_x87_does) {
  random_bits r{3};
  int failures = 0;
  for (int i = 0; i < operations_per_kind && failures < 5; ++i) {
    bits80 a = operand(r);
    bits80 b = (r.next() & 1) ? operand(r) : partner(r, a, false);
    long double x = native(a), y = native(b);
    soft_extended s = soft(a), t = soft(b);
    bool x87[] = {x == y, x < y, x > y, x <= y, x >= y};
    bool software[] = {s == t, s < t, s > t, s <= t, s >= t};
    if (std::memcmp(x87, software, sizeof x87) != 0) {
      ++failures;
      ADD_FAILURE() << a << " against " << b;
    }
  }
}

// A value on a midpoint of a narrower format with `keep` significand bits
// whose least subnormal is 2^`least` (so its midpoints are never finer than
// half that), or next to one by as little as the extended format can tell.
long double near_midpoint(random_bits& r, int keep, int least, int low, int high) {
  long double v = native(normal(r, low, high));
  long double half_unit = std::ldexp(1.0L, std::max(std::ilogb(v) - keep, least - 1));
  long double m = std::trunc(v / (2 * half_unit)) * (2 * half_unit) + std::copysign(half_unit, v);
  long double nudge = std::copysign(std::ldexp(half_unit, -r.between(1, 63 - keep)), v);
  switch (r.next() % 3) {
    case 0: return m;
    case 1: return m + nudge;
    default: return m - nudge;
  }
}

template <class F>
bool same_bits(F a, F b) {
  return std::memcmp(&a, &b, sizeof(F)) == 0;
}

// To single and to double precision: normal, subnormal and overflowing
// results alike, midpoints, and every kind of operand.
template <class F>
void rounds_to(std::uint64_t seed, F (*software)(soft_extended)) {
  constexpr int keep = std::numeric_limits<F>::digits;
  constexpr int least = std::numeric_limits<F>::min_exponent - keep;
  constexpr int low = least - 12, high = std::numeric_limits<F>::max_exponent + 2;
  random_bits r{seed};
  int failures = 0;
  for (int i = 0; i < operations_per_kind && failures < 5; ++i) {
    bits80 v;
    switch (i % 4) {
      case 0: v = bits_of(near_midpoint(r, keep, least, low, high)); break;
      case 1: v = normal(r, low, high); break;
      case 2: {
        // Next to the least normal value, or to the greatest finite one, by
        // a half unit of the narrow format (a tie) or less.
        bool bottom = r.next() & 1;
        long double edge = bottom ? std::numeric_limits<F>::min() : std::numeric_limits<F>::max();
        long double unit = bottom ? std::numeric_limits<F>::denorm_min() : std::ldexp(1.0L, high - 2 - keep);
        long double nudge = std::ldexp(unit, -r.between(1, 40));
        v = bits_of((r.next() & 1) ? edge + nudge : edge - nudge);
        break;
      }
      default: v = operand(r); break;
    }
    F x87 = static_cast<F>(native(v));
    F soft_result = software(soft(v));
    if (!same_bits(x87, soft_result)) {
      ++failures;
      ADD_FAILURE() << v << ": x87 " << std::hexfloat << x87 << ", software " << soft_result;
    }
  }
}

TEST(soft_extended, rounds_to_single_precision_once_as_the_x87_does) {
  rounds_to<float>(7, [](soft_extended s) { return to_float(s); });
}

TEST(soft_extended, rounds_to_double_precision_as_the_x87_does) {
  rounds_to<double>(8, [](soft_extended s) { return to_double(s); });
}

// Every double bit pattern is as likely (NaN payloads and subnormals
// included), and whole numbers of every width.
TEST(soft_extended, takes_doubles_and_whole_numbers_exactly) {
  random_bits r{9};
  int failures = 0;
  for (int i = 0; i < operations_per_kind && failures < 5; ++i) {
    std::uint64_t u = r.next();
    if (i % 4 == 0) u &= ~(std::uint64_t{0x7ff} << 52);  // a subnormal or zero
    double d;
    std::memcpy(&d, &u, sizeof d);
    long whole = static_cast<long>(r.next()) >> r.between(0, 63);
    unsigned long unsigned_whole = r.next() >> r.between(0, 63);
    int small = static_cast<int>(r.next());
    bool same = bits_of(soft_extended(d)) == bits_of(static_cast<long double>(d)) &&
                bits_of(soft_extended(whole)) == bits_of(static_cast<long double>(whole)) &&
                bits_of(soft_extended(unsigned_whole)) == bits_of(static_cast<long double>(unsigned_whole)) &&
                bits_of(soft_extended(small)) == bits_of(static_cast<long double>(small));
    if (!same) {
      ++failures;
      ADD_FAILURE() << std::hexfloat << d << " " << whole << " " << unsigned_whole << " " << small;
    }
  }
}

// Every float bit pattern is as likely, and a quarter are subnormal or zero;
// every exponent of the format and every NaN payload comes through.
TEST(soft_extended, takes_floats_exactly) {
  random_bits r{10};
  int failures = 0;
  for (int i = 0; i < operations_per_kind && failures < 5; ++i) {
    auto u = static_cast<std::uint32_t>(r.next());
    if (i % 4 == 0) u &= ~(std::uint32_t{0xff} << 23);
    float f;
    std::memcpy(&f, &u, sizeof f);
    if (!(bits_of(soft_extended(f)) == bits_of(static_cast<long double>(f)))) {
      ++failures;
      ADD_FAILURE() << std::hexfloat << f << " (" << std::hex << u << ")";
    }
  }
}

}  // namespace
}  // namespace torvel

#endif
