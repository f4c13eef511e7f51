// The one way the program starts a print-system command (lp, lpstat).
#pragma once

#include <atomic>
#include <cstddef>
#include <pthread.h>
#include <string_view>
#include <sys/types.h>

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

// A command that has been started and not yet waited for.
struct running_spooler {
  pid_t child = -1;
  int watch = -1;        // a pidfd
  int words = -1;        // its standard error (and output), non-blocking
  int outer_group = 0;   // the spooler group noted before this one
  bool running() const { return child > 0; }
};

// Starts `argv[0]`, found on PATH and started without a shell, with `envp` as
// its environment, `input` as its standard input and standard output either
// kept with its standard error or sent to /dev/null. It runs in a process
// group of its own and inherits no other descriptor. The caller goes on while
// it runs. False, with `run` saying why, when it could not be started or
// watched. Async-signal-safe.
bool start_spooler(char* const argv[], char* const envp[], int input, bool keep_output, running_spooler& started,
                   spooler_run& run);

// Waits for the end of a started command through its pidfd, never past
// `deadline_ms` (monotonic milliseconds) nor past the ending clock of a
// signal; past either its whole process group is ended. When `feed` is a pipe
// into its standard input, `job` is written there in full as it reads, and
// the pipe is closed here. Async-signal-safe.
void await_spooler(running_spooler& started, int feed, std::string_view job, long long deadline_ms,
                   spooler_run& run);

// Starts spoolers on a thread of its own, so that the caller goes on while
// the spooler's exec runs. One start at a time: each `begin` is followed by
// its `outcome` before the next. The thread takes no signal.
class spooler_starter {
 public:
  spooler_starter() = default;
  ~spooler_starter();
  spooler_starter(const spooler_starter&) = delete;
  spooler_starter& operator=(const spooler_starter&) = delete;
  // Asks for `start_spooler` with these; false, and nothing asked, when the
  // thread cannot be had (the caller then starts it itself).
  bool begin(char* const argv[], char* const envp[], int input, bool keep_output);
  // Waits for that start and gives what `start_spooler` gave.
  // Async-signal-safe.
  bool outcome(running_spooler& started, spooler_run& run);

 private:
  bool open();
  static void* serve(void* self);

  pthread_t thread_{};
  bool have_thread_ = false;
  int asks_[2] = {-1, -1};     // to the thread: a byte per start, end of file to stop
  int answers_[2] = {-1, -1};  // from it: a byte per start done
  // Written before the byte that hands them over, read after it.
  char* const* argv_ = nullptr;
  char* const* envp_ = nullptr;
  int input_ = -1;
  bool keep_output_ = false;
  bool started_ok_ = false;
  running_spooler started_;
  spooler_run run_;
  std::atomic<unsigned> asked_{0};
  std::atomic<unsigned> answered_{0};
};

// Both in one: starts the command and waits for it. `input` is closed here
// when `feed` is given (it is the pipe's other end).
void run_spooler(char* const argv[], char* const envp[], int input, bool keep_output, int feed,
                 std::string_view job, long long deadline_ms, spooler_run& run);

}  // namespace torvel
