// A stored result compared bit for bit with its reference. A slip worth one
// unit in the last place seldom shows in printed digits; it always shows here.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <torvel/kit/numeric.h>
#include "support/printed.h"

namespace torvel::testing {

// The single-precision bits of a stored value.
inline std::uint32_t stored_bits(stored value) { return std::bit_cast<std::uint32_t>(value.value()); }

// Passes when `actual` holds exactly the bits of `expected`; otherwise says
// both as hexadecimal floats and bit patterns.
inline ::testing::AssertionResult same_bits(stored actual, float expected) {
  std::uint32_t got = stored_bits(actual), want = std::bit_cast<std::uint32_t>(expected);
  if (got == want) return ::testing::AssertionSuccess();
  char text[160];
  std::snprintf(text, sizeof text, "stored %a (0x%08x), reference %a (0x%08x)",
                static_cast<double>(std::bit_cast<float>(got)), static_cast<unsigned>(got),
                static_cast<double>(expected), static_cast<unsigned>(want));
  return ::testing::AssertionFailure() << text;
}

// A row of a formula's reference table: the typed inputs, the stored bits of
// the result, the result as the calculation prints it, and the slips the row
// is sharp enough to catch.
template <int inputs>
struct sharp_row {
  float in[inputs];
  float bits;
  const char* printed;
  const char* guards;
};

// The shortest decimal that reads back as `x`: the figure as it was typed.
inline std::string as_typed(float x) {
  std::string text;
  for (int digits = 1; digits <= 9; ++digits) {
    text = printed(("%." + std::to_string(digits) + "g").c_str(), x);
    if (std::strtof(text.c_str(), nullptr) == x) break;
  }
  return text;
}

// Each row's result through `formula` (called with the row's inputs) holds
// the row's bits and prints as the row says with `format`.
template <int inputs, std::size_t rows, class Formula>
void expect_rows(const sharp_row<inputs> (&table)[rows], const char* format, Formula formula) {
  for (const sharp_row<inputs>& r : table) {
    std::string typed;
    for (float x : r.in) typed += (typed.empty() ? "" : ", ") + as_typed(x);
    SCOPED_TRACE("inputs " + typed + "; guards against: " + r.guards);
    const stored result = formula(r.in);
    EXPECT_TRUE(same_bits(result, r.bits));
    EXPECT_EQ(printed(format, result), r.printed);
  }
}

}  // namespace torvel::testing
