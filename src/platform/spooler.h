// The one way the program starts a print-system command (lp, lpstat).
#pragma once

#include <cstddef>
#include <spawn.h>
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
  // When it was not started though a file of its name is on PATH (exec's
  // ENOENT for a "#!" interpreter that is missing): that file, and the
  // interpreter its first line names, if any.
  char file[256] = {};
  char interpreter[128] = {};
};

// A command that has been started and not yet waited for.
struct running_spooler {
  pid_t child = -1;
  int watch = -1;        // a pidfd
  int words = -1;        // its standard error (and output), non-blocking
  int outer_group = 0;   // the spooler group noted before this one
};

// Starts commands with posix_spawnp: found on PATH and started without a
// shell, in a process group of its own, every signal unblocked, SIGPIPE (which
// the program ignores) at its default, and no descriptor of ours but the three
// it is given as its standard input, output and error.
//
// The spawn attributes and file actions take memory, so they are made once,
// by `prepare`, and name descriptors of the launcher's own: /dev/null and two
// slots; each start puts the command's input and its pipe for words into the
// slots, which is a dup3 each, so that a start from a signal handler
// allocates nothing.
class spooler_launcher {
 public:
  spooler_launcher() = default;
  ~spooler_launcher();
  spooler_launcher(const spooler_launcher&) = delete;
  spooler_launcher& operator=(const spooler_launcher&) = delete;

  // Makes the attributes, file actions and slots, once; marks every
  // descriptor the program inherited close-on-exec first, so that none
  // reaches a command even where the file actions cannot close them. False,
  // with the cause kept for the starts, when they cannot be had.
  bool prepare();

  // Starts `argv[0]` with `envp` as its environment, `input` as its standard
  // input (-1: /dev/null) and standard output either kept with its standard
  // error or sent to /dev/null. The caller goes on while it runs. False, with
  // `run` saying why, when it could not be started or watched.
  // Async-signal-safe once prepared.
  bool start(char* const argv[], char* const envp[], int input, bool keep_output, running_spooler& started,
             spooler_run& run) noexcept;

  // Both in one: starts the command and waits for it (see `await_spooler`).
  // `input` is closed here when `feed` is given (it is the pipe's other end).
  void run(char* const argv[], char* const envp[], int input, bool keep_output, int feed, std::string_view job,
           long long deadline_ms, spooler_run& run) noexcept;

 private:
  bool prepared_ = false;
  int error_ = 0;  // why `prepare` failed
  posix_spawnattr_t attributes_{};
  // For standard output to /dev/null, and kept with standard error.
  posix_spawn_file_actions_t actions_[2]{};
  bool have_attributes_ = false;
  int have_actions_ = 0;
  // Standard input and error for the next start; /dev/null between starts.
  int input_slot_ = -1;
  int words_slot_ = -1;
  int nothing_ = -1;  // /dev/null
};

// Waits for the end of a started command through its pidfd, never past
// `deadline_ms` (monotonic milliseconds) nor past the ending clock of a
// signal; past either its whole process group is ended. When `feed` is a pipe
// into its standard input, `job` is written there in full as it reads, and
// the pipe is closed here. A failing poll ends the command and is reported as
// `unwatched`. Async-signal-safe.
void await_spooler(running_spooler& started, int feed, std::string_view job, long long deadline_ms,
                   spooler_run& run) noexcept;

// Marks every descriptor from 3 up close-on-exec: through close_range where
// the kernel has it, else each one /proc lists, else every number below the
// limit of open files.
void mark_descriptors_close_on_exec();

}  // namespace torvel
