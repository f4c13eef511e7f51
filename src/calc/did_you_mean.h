// "did you mean ..." for a name or option that is none of torvel-calc's.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace torvel::calc {

// The number of letters to insert, delete, change or swap with the next to
// make `a` into `b` (the optimal string alignment distance).
std::size_t edit_distance(std::string_view a, std::string_view b);

// "; did you mean X?" for the candidate `typed` is most likely a slip of:
// the only one it begins (at three letters or more), or else the nearest
// within a third of its letters (at least one); nothing when none is near.
std::string did_you_mean(std::string_view typed, const std::vector<std::string>& candidates);

}  // namespace torvel::calc
