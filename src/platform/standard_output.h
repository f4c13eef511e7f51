// Standard output: the program's own buffer, written with write(2) in large
// blocks. Every byte the program sends to standard output is written from
// standard_output.cpp, in one place.
#pragma once

#include <cstddef>
#include <string_view>

namespace torvel {

constexpr std::size_t standard_output_capacity = 1 << 15;

void standard_output_write(std::string_view text);

// Room for `most` bytes (at most the capacity) at the end of what is
// buffered; `standard_output_commit` then takes the bytes up to `end`.
char* standard_output_room(std::size_t most);
void standard_output_commit(char* end);

// Writes out everything buffered. Async-signal-safe: only write(2) is called.
void flush_standard_output();

// The errno of the first write to standard output that failed (disk full,
// closed, a reader gone), 0 while none has. That first failure is said once
// on standard error: "Writing results failed: <cause>.".
int standard_output_error();

// How the first failure is said, for a program other than the interactive
// one: `prefix` (a string that lives as long as the program) before the
// line, and a reader gone (EPIPE) noted but not said, as the other tools of
// a pipeline end quietly when their reader leaves.
void say_output_failures_as(const char* prefix, bool quiet_when_reader_gone);

// Empties the buffer unwritten and forgets an earlier failure: for a driver
// that runs many sessions in one process.
void reset_standard_output();

}  // namespace torvel
