// Signals: how each one ends, stops or resumes the program.
//
// Every signal whose default action ends the process (SIGINT, SIGTERM,
// SIGHUP, SIGQUIT, SIGUSR1, SIGALRM, the real-time signals, ...) ends the
// program: the terminal is given back, the hand-over (the printout and
// standard output's buffer) runs, and the program then ends by that signal.
// SIGXFSZ that the kernel sends for a write past the file size limit is the
// exception: that write fails with EFBIG and is reported as such. Once such a signal has come, the
// spooler gets at most `ending_patience` in all, whatever signals follow; a
// further signal ends the program at once only while a write to standard
// output or error cannot finish. SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT
// give the terminal back, best effort, and take their default action. Every
// handler runs on a stack of its own, so that a crash for the stack run out
// gives the terminal back too.
// Signals ignored when the program started stay ignored, but SIGCHLD, which
// is set back to its default; the signals taken here, and SIGCHLD, are
// unblocked at start.
#pragma once

#include <chrono>
#include <csignal>

namespace torvel {

// What the program hands on when a signal ends it. Called from a signal
// handler: async-signal-safe calls only, and no allocation.
class hand_over {
 public:
  virtual ~hand_over() = default;
  virtual void at_signal() noexcept = 0;
};

inline constexpr std::chrono::seconds ending_patience{5};

// Installs the handlers; `handing_over` must live as long as the program.
// Memory that runs out (operator new failing anywhere) then ends the program
// as those signals do, with "Out of memory: the program cannot go on." on
// standard error after the terminal is given back, and exit status 1.
void install_signal_handlers(hand_over& handing_over);

// While one lives, a signal that would end the program waits, and acts when
// the last one goes: for code that must not be cut off halfway (a row on its
// way out, the printout's buffer, the hand-over at the end).
class signal_hold {
 public:
  signal_hold();
  ~signal_hold();
  signal_hold(const signal_hold&) = delete;
  signal_hold& operator=(const signal_hold&) = delete;
};

// While one lives, Ctrl-Z (SIGTSTP) and the redraw on resuming (SIGCONT's
// handler) wait: for a text that is noted as the one to show again and then
// written, so that a stop comes either before both or after both and the
// screen drawn on resuming is never the one before it. The program itself
// still continues at once; only the handlers wait.
class stop_hold {
 public:
  stop_hold();
  ~stop_hold();
  stop_hold(const stop_hold&) = delete;
  stop_hold& operator=(const stop_hold&) = delete;

 private:
  sigset_t before_;
};

// Marks a write to standard output, standard error or the terminal: a write
// that a reader who takes nothing can hold for ever. A second ending signal
// during one ends the program at once.
class output_write {
 public:
  output_write();
  ~output_write();
  output_write(const output_write&) = delete;
  output_write& operator=(const output_write&) = delete;
};

// The process group of a print-system command being waited for (0: none),
// ended with the program should a signal end it meanwhile. Returns the one
// noted before, to be noted again afterwards.
int note_spooler_group(int group);

// Milliseconds on the monotonic clock; async-signal-safe.
long long monotonic_ms();

// When the spooler must be done because a signal is ending the program, in
// `monotonic_ms` time; far in the future while no such signal has come.
long long ending_deadline_ms();

// A descriptor that becomes readable when a signal comes, so that a wait in
// poll() never misses one; `drain_signal_wake` empties it.
int signal_wake_fd();
void drain_signal_wake();

}  // namespace torvel
