// The numeric model's helpers: one rounding per store, square root and power on doubles.
#include "shell/numeric.h"

#include <cmath>
#include <gtest/gtest.h>

namespace torvel {
namespace {

TEST(store, rounds_once_from_extended_to_single) {
  // 1 + 2^-24 + 2^-60 lies above the midpoint between 1 and the next float;
  // rounding through double first would land on the midpoint and then on 1.
  ext value = 1.0L + std::ldexp(1.0L, -24) + std::ldexp(1.0L, -60);
  EXPECT_EQ(store(value), 1.0f + std::ldexp(1.0f, -23));
}

TEST(store, ties_go_to_even) {
  EXPECT_EQ(store(1.0L + std::ldexp(1.0L, -24)), 1.0f);
  EXPECT_EQ(store(1.0L + 3 * std::ldexp(1.0L, -24)), 1.0f + 2 * std::ldexp(1.0f, -23));
}

TEST(store, beyond_single_precision_is_infinite) { EXPECT_TRUE(std::isinf(store(1e39L))); }

TEST(root, takes_and_gives_a_double) {
  ext q = 2.0L + std::ldexp(1.0L, -60);  // the extended bits below double are dropped
  EXPECT_EQ(root(q), static_cast<ext>(std::sqrt(2.0)));
  EXPECT_NE(root(2.0L), std::sqrt(2.0L)) << "an extended square root would differ in its last bits";
}

TEST(power, takes_and_gives_doubles) {
  float exponent = static_cast<float>(0.3333333);
  EXPECT_EQ(power(0.125L, exponent), static_cast<ext>(std::pow(0.125, static_cast<double>(exponent))));
}

TEST(extended, keeps_a_64_bit_significand) {
  ext one = 1;
  EXPECT_NE(one + std::ldexp(1.0L, -63), one);
}

}  // namespace
}  // namespace torvel
