// Why a calculation in double precision gives no figures: the input at fault,
// as the command line spells it ("deck-clearance"), and what is wrong with it.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace torvel {

struct refusal {
  std::string_view input;
  std::string cause;  // to follow the input's name, or the value: "is not above 0"
  // The value typed, when the fault is in it; empty when it is not (a missing
  // input, two that cannot go together).
  std::string_view value = {};
};

// The refusal of `input` for a fault that is not in its value alone.
inline refusal refused(std::string_view input, std::string cause) { return {input, std::move(cause), {}}; }

// A calculation's figures, or the refusal that stands in their place.
template <class Figures>
using outcome = std::variant<Figures, refusal>;

}  // namespace torvel
