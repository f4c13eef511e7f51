// The numeric model's types: one rounding per store, square root and power on
// doubles, and only the operations the model allows.
#include <torvel/kit/numeric.h>

#include <cmath>
#include <concepts>
#include <gtest/gtest.h>
#include <type_traits>

#include "support/printed.h"

namespace torvel {
namespace {

// ---- What does not compile ------------------------------------------------

template <class A, class B>
concept adds = requires(A a, B b) { a + b; };
template <class A, class B>
concept multiplies = requires(A a, B b) { a * b; };
template <class A, class B>
concept compares = requires(A a, B b) { a < b; };

// A float never enters a formula, neither as a constant nor as a value.
static_assert(!std::is_convertible_v<float, ext>);
static_assert(!std::is_constructible_v<ext, float>);
static_assert(!adds<ext, float> && !adds<float, ext> && !multiplies<ext, float> && !multiplies<float, ext>);
static_assert(!compares<ext, float>);
// Doubles and whole numbers enter exactly, and stored values widen.
static_assert(adds<ext, double> && multiplies<int, ext> && multiplies<ext, long> && multiplies<ext, stored>);
static_assert(multiplies<stored, ext> && compares<ext, int> && compares<ext, double>);
// Stored values have no arithmetic, and `store` is the only way back.
static_assert(!adds<stored, stored> && !multiplies<stored, stored> && !multiplies<stored, double>);
static_assert(!multiplies<stored, int>);
static_assert(!std::is_convertible_v<ext, stored> && !std::is_constructible_v<stored, ext>);
static_assert(!std::is_convertible_v<ext, float> && !std::is_constructible_v<float, ext>);
static_assert(!std::is_convertible_v<ext, double> && std::is_constructible_v<double, ext>);
static_assert(!std::is_convertible_v<stored, float> && !std::is_convertible_v<stored, double>);
// A stored value comes from a float as it is, never from a rounded double.
static_assert(std::is_convertible_v<float, stored> && !std::is_convertible_v<double, stored>);
static_assert(!std::is_constructible_v<stored, double>);
// Whole-number constants are taken only when single precision holds them.
static_assert(stored(16777216).value() == 16777216.0f);
template <long N>
concept stores_exactly = requires { typename std::bool_constant<stored(N) == stored(N)>; };
static_assert(stores_exactly<16777216> && !stores_exactly<16777217>);

// ---- What the operations give ---------------------------------------------

// 1 + 2^-24 (the midpoint between 1 and the next float) plus `below` more.
ext near_midpoint(double below) { return ext(1) + std::ldexp(1.0, -24) + below; }

TEST(store, rounds_once_from_extended_to_single) {
  struct rounding_case {
    ext value;
    float expected;
    const char* why;
  };
  const float up = 1.0f + std::ldexp(1.0f, -23);
  const rounding_case cases[] = {
      {near_midpoint(std::ldexp(1.0, -60)), up, "through double first it would land on the midpoint and then on 1"},
      {near_midpoint(-std::ldexp(1.0, -60)), 1.0f, "just below the midpoint"},
      {near_midpoint(std::ldexp(1.0, -63)), up, "the last bit of a 64-bit significand next to 1 is kept"},
      {near_midpoint(std::ldexp(1.0, -64)), 1.0f, "below the last bit the nudge is lost and the tie goes to even"},
      {near_midpoint(std::ldexp(1.0, -64)) + std::ldexp(1.0, -64), 1.0f,
       "each addition rounds on its own: two lost nudges do not add up to one kept"},
  };
  for (const rounding_case& c : cases) EXPECT_EQ(store(c.value), c.expected) << c.why;
}

TEST(store, ties_go_to_even) {
  EXPECT_EQ(store(near_midpoint(0)), 1.0f);
  EXPECT_EQ(store(ext(1) + 3 * std::ldexp(1.0, -24)), 1.0f + 2 * std::ldexp(1.0f, -23));
}

TEST(store, beyond_single_precision_is_infinite_and_below_it_subnormal) {
  EXPECT_TRUE(std::isinf(store(ext(1e39)).value()));
  EXPECT_EQ(store(ext(1e-40)), 1e-40f);
  EXPECT_EQ(store(ext(std::ldexp(1.0, -150)) + std::ldexp(1.0, -170)), std::ldexp(1.0f, -149));
  EXPECT_EQ(store(ext(std::ldexp(1.0, -150))), 0.0f) << "the tie below the least subnormal goes to 0";
}

TEST(store, keeps_the_sign_of_zero) {
  EXPECT_TRUE(std::signbit(store(ext(-0.0)).value()));
  EXPECT_TRUE(std::signbit(store(ext(stored(-4.0f)) * 0).value()));
  EXPECT_FALSE(std::signbit(store(ext(3) - 3).value()));
}

TEST(root, takes_and_gives_a_double) {
  ext q = ext(2) + std::ldexp(1.0, -60);  // the extended bits below double are dropped
  EXPECT_EQ(static_cast<double>(root(q)), std::sqrt(2.0));
  EXPECT_EQ(root(q) - std::sqrt(2.0), 0) << "an extended square root would keep bits below double";
}

TEST(power, takes_and_gives_doubles) {
  // The extended bits below double, in the base and in the exponent, are
  // dropped before the library call, and its double result comes back as it is.
  struct power_case {
    ext base, exponent;
    double base_as_double, exponent_as_double;
  };
  const stored third = store(0.3333333);  // a stored exponent widens exactly
  EXPECT_EQ(third, 0.333333313465118408203125f);
  const power_case cases[] = {
      {ext(2) + std::ldexp(1.0, -60), 0.5, 2.0, 0.5},
      {ext(0.125), ext(third) + std::ldexp(1.0, -60), 0.125, 0.333333313465118408203125},
      {ext(0.125), ext(third), 0.125, 0.333333313465118408203125},
  };
  for (const power_case& c : cases) {
    double library = std::pow(c.base_as_double, c.exponent_as_double);
    EXPECT_EQ(static_cast<double>(power(c.base, c.exponent)), library) << c.base_as_double;
    EXPECT_EQ(power(c.base, c.exponent) - library, 0) << "an extended power would keep bits below double";
  }
}

TEST(extended, reaches_beyond_the_double_range) {
  ext big = ext(1e300) * 1e300;
  EXPECT_TRUE(std::isinf(static_cast<double>(big)));
  EXPECT_EQ(static_cast<double>(big / 1e300), 1e300);
}

TEST(stored, compares_as_single_precision) {
  struct comparison_case {
    stored a, b;
    bool equal, less;
  };
  const comparison_case cases[] = {
      {1.5f, 1.5f, true, false}, {1.5f, 2.5f, false, true}, {-0.0f, 0.0f, true, false},
      {NAN, NAN, false, false},  {NAN, 1.0f, false, false},
  };
  for (const comparison_case& c : cases) {
    EXPECT_EQ(c.a == c.b, c.equal) << c.a.value() << " " << c.b.value();
    EXPECT_EQ(c.a < c.b, c.less) << c.a.value() << " " << c.b.value();
  }
  EXPECT_TRUE(stored(17.5f) > 17);
  EXPECT_TRUE(stored(0.0f) == 0);
  EXPECT_FALSE(stored(16777216.0f) < 16777217) << "the whole number compares as a float, as C does";
}

}  // namespace
}  // namespace torvel
