#pragma once

#include <cstddef>
#include <string_view>
#include <sys/types.h>

namespace torvel {

// Standard input, output and error may come non-blocking: their open file
// description is shared with whoever started the program, which set
// O_NONBLOCK and expects to find it so. Rather than change it, these wait
// until the descriptor is ready whenever it would block.

// Writes everything, retrying after signals and waiting while the descriptor
// cannot take more; gives up on a dead descriptor. True when every byte was
// written. Async-signal-safe.
bool write_all(int fd, std::string_view text);

// One write of what the descriptor takes, as write(2), but retried after
// signals and waited for while it would block: more than 0 bytes, or -1
// with errno set. Async-signal-safe.
ssize_t write_some(int fd, std::string_view text);

// One read, as read(2), but retried after signals and waited for while
// nothing has come: the bytes read, 0 at end of file, or -1 with errno set.
ssize_t read_some(int fd, char* into, std::size_t most);

}  // namespace torvel
