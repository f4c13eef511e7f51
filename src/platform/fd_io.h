#pragma once

#include <string_view>

namespace torvel {

// Writes everything, retrying after signals; gives up quietly on a dead descriptor.
void write_all(int fd, std::string_view text);

}  // namespace torvel
