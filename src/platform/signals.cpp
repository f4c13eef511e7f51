#include <torvel/platform/signals.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <initializer_list>
#include <new>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

#include <torvel/platform/fd_io.h>
#include <torvel/platform/terminal.h>

namespace torvel {
namespace {

// Every signal whose default action ends the process, but those a fault of
// the program raises (below): each ends it as SIGTERM does. The real-time
// signals join them at start, as their numbers are known only then.
constexpr int ending_signals[] = {SIGINT,  SIGTERM, SIGHUP,  SIGQUIT, SIGALRM,   SIGUSR1, SIGUSR2, SIGVTALRM,
                                  SIGPROF, SIGXCPU, SIGXFSZ, SIGSYS,  SIGTRAP,   SIGPWR,  SIGIO,   SIGSTKFLT, SIGPIPE};
constexpr int crash_signals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// The ending signals as a set: blocked while any of our handlers runs, and let
// through again once the hand-over has begun.
sigset_t ending_set;
sigset_t stop_set;

hand_over* handing_over = nullptr;

volatile sig_atomic_t hold_depth = 0;
volatile sig_atomic_t held_signal = 0;
volatile sig_atomic_t writes_under_way = 0;
// The signal that is ending the program, once its hand-over has begun.
volatile sig_atomic_t ending_signal = 0;
// Set once the program ends because memory ran out, which no signal brought.
volatile sig_atomic_t ending_for_memory = 0;
// Set with the first ending signal; read by the spooler's wait.
volatile sig_atomic_t have_ending_deadline = 0;
long long ending_deadline = 0;

int wake_pipe[2] = {-1, -1};
// Noted by whichever thread starts a spooler, read by the handler.
std::atomic<int> spooler_group{0};
static_assert(std::atomic<int>::is_always_lock_free, "read in a signal handler");

void wake() {
  if (wake_pipe[1] < 0) return;
  int saved_errno = errno;
  char byte = 0;
  [[maybe_unused]] ssize_t ignored = ::write(wake_pipe[1], &byte, 1);
  errno = saved_errno;
}

void set_unblocked(std::initializer_list<int> signals) {
  sigset_t set;
  sigemptyset(&set);
  for (int s : signals) sigaddset(&set, s);
  ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

void start_ending_clock() {
  if (have_ending_deadline) return;
  ending_deadline = monotonic_ms() + std::chrono::milliseconds(ending_patience).count();
  have_ending_deadline = 1;
}

// A print-system command started before the ending came must not outlive us.
void end_spooler() {
  if (int group = spooler_group.load(); group > 0) ::kill(-group, SIGKILL);
}

// Ends the process by the signal itself, so that the shell reports it.
[[noreturn]] void die_by(int signal_number) {
  end_spooler();
  restore_terminal();
  ::signal(signal_number, SIG_DFL);
  set_unblocked({signal_number});
  ::raise(signal_number);
  ::_exit(128 + signal_number);  // only if the signal could not end us
}

void on_ending_signal(int signal_number) {
  start_ending_clock();
  wake();
  if (ending_for_memory) {
    // The hand-over is under way already: a signal may only end a write
    // that cannot finish.
    if (writes_under_way > 0) die_by(signal_number);
    return;
  }
  if (ending_signal != 0 || hold_depth > 0) {
    // The program is already ending, or must not be cut off here: this signal
    // waits. Only when one came before and a write to standard output or
    // error cannot finish does it end the program at once.
    int first = ending_signal != 0 ? ending_signal : held_signal;
    if (first != 0 && writes_under_way > 0) die_by(first);
    if (first == 0) held_signal = signal_number;
    return;
  }
  ending_signal = signal_number;
  // Further signals now reach us during the hand-over: they cannot shorten the
  // spooler's time past the ending clock, but may end a write that is stuck.
  ::pthread_sigmask(SIG_UNBLOCK, &ending_set, nullptr);
  restore_terminal();
  if (handing_over != nullptr) handing_over->at_signal();
  die_by(signal_number);
}

void on_crash(int signal_number) {
  restore_terminal();
  ::signal(signal_number, SIG_DFL);
  set_unblocked({signal_number});
  ::raise(signal_number);
}

void on_continue(int) {
  int saved_errno = errno;
  take_terminal_after_stop();
  errno = saved_errno;
}

// Memory has run out: the program ends as an ending signal ends it, the
// terminal given back first so that the message stays on the user's screen,
// with exit status 1. Allocates nothing.
[[noreturn]] void on_memory_run_out() {
  ending_for_memory = 1;
  start_ending_clock();
  wake();
  restore_terminal();
  {
    output_write writing;
    write_all(STDERR_FILENO, "Out of memory: the program cannot go on.\n");
  }
  if (handing_over != nullptr) handing_over->at_signal();
  end_spooler();
  ::_exit(1);
}

// The kernel sends SIGXFSZ to a writer that passes the file size limit, and
// SIGPIPE to one whose reader has gone; the write then fails with EFBIG or
// EPIPE, which is reported as any failed write is. Sent by anyone else,
// either ends the program as the other ending signals do.
void on_write_signal(int signal_number, siginfo_t* info, void*) {
  if (info != nullptr && info->si_code == SI_USER && info->si_pid == ::getpid()) return;
  on_ending_signal(signal_number);
}

// Ctrl-Z: the user's terminal back before stopping, as the default action would stop.
void on_stop(int) {
  int saved_errno = errno;
  leave_terminal_for_stop();
  // The stop itself is the default action. SIGTSTP is let through for the
  // raise alone and our handler comes back only once it is blocked again, so
  // a storm of them is taken one at a time and never nests.
  struct sigaction ours {}, by_default {};
  by_default.sa_handler = SIG_DFL;
  sigemptyset(&by_default.sa_mask);
  ::sigaction(SIGTSTP, &by_default, &ours);
  ::pthread_sigmask(SIG_UNBLOCK, &stop_set, nullptr);
  // The kernel ignores this in a process group without a shell to resume it;
  // the program then simply goes on.
  ::raise(SIGTSTP);
  ::pthread_sigmask(SIG_BLOCK, &stop_set, nullptr);
  ::sigaction(SIGTSTP, &ours, nullptr);
  take_terminal_after_stop();
  errno = saved_errno;
}

// A stack of the handlers' own, so that a signal that comes when the
// program's stack has run out (a SIGSEGV for the very overflow, under a
// small `ulimit -s`) still gives the terminal back: the kernel cannot put a
// handler's frame on a stack that has no room left. The hand-over at an
// ending signal runs on it too, hence its size. A page below it is left
// unmapped, so that running past it ends the program rather than
// overwriting memory.
#ifdef TORVEL_NO_HANDLER_STACK
// A C library without sigaltstack (the web page's, which has no signals).
void take_a_stack_for_the_handlers() {}
#else
constexpr std::size_t handler_stack_size = 256 << 10;

void take_a_stack_for_the_handlers() {
  static bool taken = false;
  if (taken) return;
  long page = ::sysconf(_SC_PAGESIZE);
  std::size_t guard = page > 0 ? static_cast<std::size_t>(page) : 4096;
  void* memory = ::mmap(nullptr, guard + handler_stack_size, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
  // Without one the handlers run on the program's stack, as before.
  if (memory == MAP_FAILED) return;
  ::mprotect(memory, guard, PROT_NONE);
  stack_t stack{};
  stack.ss_sp = static_cast<char*>(memory) + guard;
  stack.ss_size = handler_stack_size;
  if (::sigaltstack(&stack, nullptr) != 0) {
    ::munmap(memory, guard + handler_stack_size);
    return;
  }
  taken = true;
}
#endif

void install(int signal_number, struct sigaction action) {
  action.sa_flags |= SA_ONSTACK;
  action.sa_mask = ending_set;
  sigaddset(&action.sa_mask, SIGTSTP);
  sigaddset(&action.sa_mask, SIGCONT);
  struct sigaction before {};
  ::sigaction(signal_number, nullptr, &before);
  // A signal ignored by whoever started us (nohup, a background job) stays ignored.
  if (before.sa_handler == SIG_IGN) return;
  ::sigaction(signal_number, &action, nullptr);
}

void install(int signal_number, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  install(signal_number, action);
}

// What whoever started us may have left blocked or ignored, undone: the
// signals we take, blocked, would never reach us (a blocked SIGTERM could
// not end the program), and with SIGCHLD ignored the kernel reaps lp itself,
// so that its exit status could never be read.
void take_back_inherited_state() {
  sigset_t ours = ending_set;
  for (int s : crash_signals) sigaddset(&ours, s);
  for (int s : {SIGTSTP, SIGCONT, SIGWINCH, SIGCHLD}) sigaddset(&ours, s);
  ::pthread_sigmask(SIG_UNBLOCK, &ours, nullptr);
  struct sigaction by_default {};
  by_default.sa_handler = SIG_DFL;
  sigemptyset(&by_default.sa_mask);
  ::sigaction(SIGCHLD, &by_default, nullptr);
}

}  // namespace

void install_signal_handlers(hand_over& h) {
  handing_over = &h;
  sigemptyset(&ending_set);
  for (int s : ending_signals) sigaddset(&ending_set, s);
  for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) sigaddset(&ending_set, s);
  sigemptyset(&stop_set);
  sigaddset(&stop_set, SIGTSTP);
  take_back_inherited_state();
  take_a_stack_for_the_handlers();
  std::set_new_handler(on_memory_run_out);
  if (wake_pipe[0] < 0 && ::pipe2(wake_pipe, O_CLOEXEC | O_NONBLOCK) != 0) wake_pipe[0] = wake_pipe[1] = -1;
  // Reads and writes go on after a signal that does not end the program;
  // poll reports EINTR regardless, and the wake pipe covers the gap before it.
  for (int s = 1; s < NSIG; ++s) {
    if (sigismember(&ending_set, s) != 1) continue;
    if (s == SIGXFSZ || s == SIGPIPE) {
      struct sigaction action {};
      action.sa_sigaction = on_write_signal;
      action.sa_flags = SA_RESTART | SA_SIGINFO;
      install(s, action);
    } else {
      install(s, on_ending_signal, SA_RESTART);
    }
  }
  for (int s : crash_signals) install(s, on_crash, SA_RESTART | SA_NODEFER);
  if (have_terminal()) {
    install(SIGTSTP, on_stop, SA_RESTART);
    install(SIGCONT, on_continue, SA_RESTART);
  }
}

signal_hold::signal_hold() { hold_depth = hold_depth + 1; }

signal_hold::~signal_hold() {
  hold_depth = hold_depth - 1;
  if (hold_depth == 0 && held_signal != 0) {
    int signal_number = held_signal;
    held_signal = 0;
    ::raise(signal_number);
  }
}

stop_hold::stop_hold() {
  sigset_t stops;
  sigemptyset(&stops);
  sigaddset(&stops, SIGTSTP);
  sigaddset(&stops, SIGCONT);
  ::pthread_sigmask(SIG_BLOCK, &stops, &before_);
}

stop_hold::~stop_hold() {
  // Only what this hold blocked: a hold inside another leaves them blocked.
  sigset_t stops;
  sigemptyset(&stops);
  for (int s : {SIGTSTP, SIGCONT})
    if (sigismember(&before_, s) != 1) sigaddset(&stops, s);
  ::pthread_sigmask(SIG_UNBLOCK, &stops, nullptr);
}

output_write::output_write() { writes_under_way = writes_under_way + 1; }
output_write::~output_write() { writes_under_way = writes_under_way - 1; }

int note_spooler_group(int group) {
  return spooler_group.exchange(group);
}

long long monotonic_ms() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

long long ending_deadline_ms() { return have_ending_deadline ? ending_deadline : LLONG_MAX; }

int signal_wake_fd() { return wake_pipe[0]; }

void drain_signal_wake() {
  if (wake_pipe[0] < 0) return;
  char bytes[64];
  while (::read(wake_pipe[0], bytes, sizeof bytes) > 0) {
  }
}

}  // namespace torvel
