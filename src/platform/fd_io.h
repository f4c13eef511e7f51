#pragma once

#include <string_view>

namespace torvel {

// Writes everything, retrying after signals; gives up on a dead descriptor.
// True when every byte was written.
bool write_all(int fd, std::string_view text);

}  // namespace torvel
