// splitmix64: fast, and the same sequence on every run, so a failure found by
// a random test is found again.
#pragma once

#include <cstdint>

namespace torvel::testing {

struct random_bits {
  std::uint64_t state;
  std::uint64_t next() {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }
  // Evenly in [0, 1).
  double unit() { return static_cast<double>(next() >> 11) * 0x1p-53; }
  // Evenly from low to high, both included.
  int between(int low, int high) { return low + static_cast<int>(next() % static_cast<std::uint64_t>(high - low + 1)); }
};

}  // namespace torvel::testing
