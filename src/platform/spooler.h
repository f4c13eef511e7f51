// The one way the program starts a print-system command (lp, lpstat).
#pragma once

#include <cstddef>
#include <string_view>

namespace torvel {

struct spooler_run {
  enum outcome { ended, not_found, not_started, timed_out, unwatched };
  outcome how = not_started;
  int status = 0;      // the wait status, when it ended
  int error = 0;       // an errno value, when it could not be started or watched
  std::size_t fed = 0;  // how much of `job` went down the pipe
  // Its standard error (and its standard output, when kept), up to a limit.
  char said[1024] = {};
  std::size_t said_length = 0;
  std::string_view words() const { return {said, said_length}; }
};

// Runs `argv[0]`, found on PATH and started without a shell, with `envp` as
// its environment, `input` as its standard input and standard output either
// kept with its standard error or sent to /dev/null. It runs in a process
// group of its own and inherits no other descriptor. When `feed` is a pipe
// into its standard input (`input` being the pipe's other end), `job` is
// written there in full as it reads; both ends are closed here.
// Waits for its end through a pidfd, never past `deadline_ms` (monotonic
// milliseconds) nor past the ending clock of a signal; past either its whole
// process group is ended. Async-signal-safe: it serves the hand-over at a
// signal too.
void run_spooler(char* const argv[], char* const envp[], int input, bool keep_output, int feed,
                 std::string_view job, long long deadline_ms, spooler_run& run);

}  // namespace torvel
