// Runs the real binary as a user would: a pseudo-terminal as its controlling
// terminal (or no terminal at all), standard input piped, standard output and
// standard error captured apart, keys typed on the terminal.
#pragma once

#include <chrono>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/types.h>
#include <termios.h>
#include <vector>

namespace torvel::testing {

struct session_options {
  bool terminal = true;  // false: the program has no controlling terminal
  // Standard output and standard error on the terminal too, as for a person
  // at it (nothing then comes through `out` and `err`).
  bool streams_on_terminal = false;
  // Standard error alone on the terminal (nothing then comes through `err`).
  bool error_on_terminal = false;
  // Another program and its arguments in place of torvel (TORVEL_CALC_BINARY, say).
  std::vector<std::string> command;
  unsigned short rows = 24;
  unsigned short columns = 80;
  std::string path = "/usr/bin:/bin";  // the program's PATH (where it finds lp)
  std::vector<std::string> environment;  // further NAME=value entries
  std::chrono::milliseconds limit = std::chrono::seconds(30);
  // Standard output as the program finds it: captured, /dev/full, closed,
  // a file of its own (unlinked, not captured), or /dev/null.
  enum class output { captured, full, closed, file, discarded };
  output standard_output = output::captured;
  // Limits the program starts under, as `ulimit -f` and `ulimit -v` set them.
  rlim_t file_size_limit = RLIM_INFINITY;
  rlim_t address_space_limit = RLIM_INFINITY;
  rlim_t stack_limit = RLIM_INFINITY;  // `ulimit -s`
  // Signals the program finds ignored, or blocked, when it starts (as some
  // shells and daemons leave them).
  std::vector<int> ignored_signals;
  std::vector<int> blocked_signals;
  // The terminal's output stopped (as by Ctrl-S) when the program starts,
  // until `start_terminal_output()`: its writes to the terminal wait.
  bool terminal_output_stopped = false;
  // Standard input stays open after `input` until `end_input()`, so that a
  // test can answer later (`add_input`).
  bool input_open = false;
  // Standard input closed when the program starts (rather than piped).
  bool input_closed = false;
  // Standard input is the terminal too, answers typed on it (type_raw) with
  // its echo and line editing, as for a person at it.
  bool input_on_terminal = false;
  // The pipes of standard input and output found non-blocking, as another
  // program that shares them may leave them.
  bool input_nonblocking = false;
  bool output_nonblocking = false;
  // A slow reader: nothing is read from standard output until `read_output()`.
  bool output_read_later = false;
  // The limit of open files (ulimit -n) the program starts with; 0: as inherited.
  unsigned open_files = 0;
  // A descriptor (7, on /dev/null) left open without close-on-exec, as a
  // careless parent leaves one.
  bool stray_descriptor = false;
  // close_range(2) fails with ENOSYS, as on kernels before 5.9 (a seccomp
  // filter; see `close_range_can_be_refused`).
  bool without_close_range = false;
  // A shell with job control between the harness and the program, which runs
  // in a process group of its own, as a job started in the foreground or
  // with `&`; see `job_to_foreground` and the like.
  enum class job { none, foreground, background };
  job job_control = job::none;
};

// The modes an interactive shell leaves its terminal in for the program it
// starts: echo, line mode with its editing keys, signals from keys and output
// processing. Every session's terminal starts in them.
termios shell_modes();

// Whether this machine lets a test refuse close_range to a program.
bool close_range_can_be_refused();
// From here on, in this process and all it starts, close_range fails with
// ENOSYS; false where it cannot be refused.
bool refuse_close_range();

struct session_output {
  std::string out;   // standard output
  std::string err;   // standard error
  std::string tty;   // everything written to the terminal
  int exit_status = -1;  // the exit status, or -1 when it ended otherwise
  int signal = 0;        // the signal that ended it, if one did
};

class session {
 public:
  explicit session(std::string input, session_options options = {});
  session(const session&) = delete;
  session& operator=(const session&) = delete;
  ~session();

  // Waits until the program sits in a key read (no echo, no line mode), then
  // types `keys`. Keys typed then wait their turn without being echoed.
  void type_keys(std::string_view keys);
  // Waits until the terminal's output, past the previous match, holds `text`.
  void wait_for_terminal(std::string_view text);
  // Waits until standard error, past the previous match, holds `text`.
  void wait_for_error(std::string_view text);
  // Waits until standard output, past the previous match, holds `text`.
  void wait_for_output(std::string_view text);
  // True while the program sits in a key read (no echo, no line mode) or in
  // a read of standard input with nothing there yet: it waits for input, and
  // all it wrote before is there to take in.
  bool waiting_for_input() const;
  // Waits until `waiting_for_input()`, taking in what the program writes meanwhile.
  void wait_for_input_wait();
  // Waits, taking in what the program writes meanwhile, until `done()` holds.
  void wait_until(const std::function<bool()>& done, std::string_view what);
  // Takes in whatever the program has written by now, without waiting.
  void catch_up() { pump(0); }
  // Types on the terminal at once, whatever mode it is in.
  void type_raw(std::string_view bytes);
  void resize(unsigned short rows, unsigned short columns);
  void send_signal(int signal_number);
  // More standard input (with `input_open`), and then its end.
  void add_input(std::string_view text);
  void end_input();
  // Closes the terminal's master side, as when a terminal window is closed.
  void hang_up();
  // Stops the terminal's output (as Ctrl-S does) from now on, and lets it go
  // on again, as after `terminal_output_stopped`.
  void stop_terminal_output();
  void start_terminal_output();
  // Standard output's bytes not yet taken from its pipe, and the start of
  // reading them (with `output_read_later`).
  std::size_t output_unread() const;
  void read_output() { output_held_ = false; }
  // True while the program sleeps, waiting on something (not running, not ended).
  bool program_waits() const;
  // True while the program is stopped (by SIGTSTP, SIGTTOU, SIGTTIN).
  bool program_stopped() const;
  // True while the program sleeps in a write to its descriptor `fd` (one
  // that the stopped terminal output holds up, say).
  bool program_blocked_writing(int fd) const;

  // What the job-control shell does (with `job_control`), each in turn: fg
  // (the terminal given to the job, which is then continued if stopped), the terminal
  // taken back by the shell (as a shell does when its job stops), and bg
  // (the job continued, the terminal kept).
  // The first two return once the terminal has its new foreground.
  void job_to_foreground();
  void shell_takes_terminal();
  void job_to_background() { tell_shell('c'); }

  // Waits for the program to end (killing it past the limit) and returns all it wrote.
  session_output finish();

  pid_t pid() const { return program_ > 0 ? program_ : pid_; }
  int master() const { return master_; }
  const session_output& so_far() const { return output_; }

 private:
  bool pump(int wait_ms);
  char program_state() const;  // as /proc shows it; 0 once it has ended
  void tell_shell(char command);
  void drain_terminal();  // moves bytes once; false when the program has ended and all is read
  void drain_terminal_to_the_end();  // all there is, before the master side closes
  template <class Done>
  void pump_until(Done done, std::string_view what);

  session_options options_;
  std::string input_;
  std::size_t input_sent_ = 0;
  pid_t pid_ = -1;
  pid_t program_ = -1;  // under a job-control shell (pid_), the program itself
  int shell_commands_ = -1;
  int master_ = -1, slave_ = -1, in_ = -1, out_ = -1, err_ = -1;
  bool exited_ = false;
  bool input_ended_ = false;
  bool output_held_ = false;
  std::size_t tty_mark_ = 0, err_mark_ = 0, out_mark_ = 0;
  std::chrono::steady_clock::time_point deadline_;
  session_output output_;
};

// The whole run with keys typed at the first key read; for sessions that
// need no other timing.
session_output run_session(std::string input, std::string keys = "", session_options options = {});

// The whole run with no terminal at all: no keys, range tables on standard
// output without asking, no pause, window text plain on standard error.
session_output without_terminal(std::string input);

// torvel-calc with `arguments` and `input` on standard input, with no terminal.
session_output torvel_calc(std::vector<std::string> arguments, std::string input = "");

// Counts the non-overlapping occurrences of `piece`.
std::size_t count_of(std::string_view text, std::string_view piece);

// True when `pieces` stand in `text` in this order, each after the one before.
bool in_order(std::string_view text, std::initializer_list<std::string_view> pieces);

// True while a process of the group is alive (a zombie is not).
bool process_group_alive(pid_t group);
// Waits a moment for the group's processes to go (SIGKILL takes effect at
// once, the process goes a little later); false if one is still alive.
bool process_group_ends_soon(pid_t group);

// True when the bytes hold an escape or any other control sequence introducer.
bool has_control_sequence(std::string_view text);

}  // namespace torvel::testing
