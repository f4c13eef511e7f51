// One list of inputs made of others, for a calculation that takes another's
// inputs and more (the dynamic compression ratio takes the static one's),
// so that each input is described once.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>

#include <torvel/kit/description.h>

namespace torvel {

template <std::size_t... N>
constexpr std::array<input_description, (N + ...)> joined_inputs(const input_description (&... parts)[N]) {
  std::array<input_description, (N + ...)> all{};
  std::size_t at = 0;
  ((std::copy(parts, parts + N, all.begin() + static_cast<std::ptrdiff_t>(at)), at += N), ...);
  return all;
}

}  // namespace torvel
