// Every formula through the native and the software extended type, on
// realistic figures and on figures with few significant bits (whose results
// often fall exactly on a rounding midpoint before the store): every stored
// result must have the same bits.
#ifdef TORVEL_BOTH_BACKENDS

#include <cmath>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

#include "backends/catalogue.h"
#include "support/random_bits.h"

namespace formula_check {
namespace {

constexpr int inputs_per_formula = 100'000;

using torvel::testing::random_bits;

// From 0.01 to 20000, evenly on a log scale: bores to engine speeds.
float realistic(random_bits& r) { return static_cast<float>(0.01 * std::pow(2e6, r.unit())); }
// Eighths up to 10000: exact in single precision, and their sums, products
// and quotients by the constants often land on a midpoint.
float short_figure(random_bits& r) { return static_cast<float>(r.next() % 80000 + 1) / 8; }

bool same_bits(float a, float b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(both_backends, every_formula_stores_the_same_bits) {
  std::vector<formula> native = native_catalogue();
  std::vector<formula> soft = soft_catalogue();
  ASSERT_EQ(native.size(), soft.size());
  random_bits r{2026};
  for (std::size_t f = 0; f < native.size(); ++f) {
    int failures = 0;
    for (int i = 0; i < inputs_per_formula && failures < 3; ++i) {
      float in[4], a[3], b[3];
      for (int k = 0; k < native[f].inputs; ++k) in[k] = (i & 1) ? realistic(r) : short_figure(r);
      native[f].run(in, a);
      soft[f].run(in, b);
      for (int k = 0; k < native[f].outputs; ++k) {
        if (!same_bits(a[k], b[k])) {
          ++failures;
          ADD_FAILURE() << native[f].name << " result " << k << " for " << in[0] << " " << in[1] << " " << in[2]
                        << " " << in[3] << ": native " << a[k] << ", software " << b[k];
        }
      }
    }
  }
}

}  // namespace
}  // namespace formula_check

#endif
