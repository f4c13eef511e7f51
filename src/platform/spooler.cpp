#include "platform/spooler.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <linux/close_range.h>
#include <poll.h>
#include <sched.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/fd_io.h"
#include "platform/signals.h"

namespace torvel {
namespace {

struct child_setup {
  char* const* argv;
  char* const* envp;
  int input;
  int output;
  int words;
  int report;
};

// The child runs on a stack of these, in our memory, until its exec: a
// vfork-like start copies no page tables and leaves no page of ours shared
// copy-on-write, which would make every row after a hand-over pay for a page
// copy. The starter thread has a stack of its own; on the other, signals are
// blocked around the start, so neither is ever used twice at once.
constexpr std::size_t child_stack_size = 64 * 1024;
alignas(16) char caller_child_stack[child_stack_size];
alignas(16) char starter_child_stack[child_stack_size];
thread_local char* child_stack = caller_child_stack;

// In the child, between its start and exec: async-signal-safe calls only, and
// nothing written to our memory (it is shared) but errno.
__attribute__((no_sanitize("address", "undefined"))) int become_spooler(void* setup_pointer) {
  const child_setup& setup = *static_cast<const child_setup*>(setup_pointer);
  // Our handlers would run in our memory: the defaults come back before any
  // signal is let through. Signals ignored stay ignored, as across any exec,
  // except SIGPIPE, which we ignore and the spooler must not.
  struct sigaction by_default {};
  by_default.sa_handler = SIG_DFL;
  for (int n = 1; n < NSIG; ++n) {
    struct sigaction now {};
    if (n == SIGKILL || n == SIGSTOP || ::sigaction(n, nullptr, &now) != 0) continue;
    if (now.sa_handler != SIG_DFL && (now.sa_handler != SIG_IGN || n == SIGPIPE)) ::sigaction(n, &by_default, nullptr);
  }
  ::setpgid(0, 0);  // its own group, so that ending it ends all it started
  if (setup.input != STDIN_FILENO) ::dup2(setup.input, STDIN_FILENO);
  ::dup2(setup.output, STDOUT_FILENO);
  ::dup2(setup.words, STDERR_FILENO);
  // Nothing but its standard input, output and error reaches the spooler.
  ::syscall(SYS_close_range, 3U, ~0U, CLOSE_RANGE_CLOEXEC);
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  ::execvpe(setup.argv[0], setup.argv, setup.envp);
  int error = errno;
  [[maybe_unused]] ssize_t ignored = ::write(setup.report, &error, sizeof error);
  ::_exit(127);
}

void take_words(int fd, spooler_run& run, bool& open) {
  char buffer[4096];
  for (;;) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return;  // nothing more for now
    if (got == 0) {
      open = false;
      return;
    }
    std::size_t room = sizeof run.said - run.said_length;
    std::size_t n = std::min(room, static_cast<std::size_t>(got));
    std::copy(buffer, buffer + n, run.said + run.said_length);
    run.said_length += n;
  }
}

void end_group(pid_t child) {
  ::kill(-child, SIGKILL);
  ::kill(child, SIGKILL);
}

}  // namespace

bool start_spooler(char* const argv[], char* const envp[], int input, bool keep_output, running_spooler& started,
                   spooler_run& run) {
  run = spooler_run{};
  started = running_spooler{};
  int words[2], report[2];
  if (::pipe2(words, O_CLOEXEC) != 0) {
    run.error = errno;
    return false;
  }
  if (::pipe2(report, O_CLOEXEC) != 0) {
    run.error = errno;
    ::close(words[0]);
    ::close(words[1]);
    return false;
  }
  int output = keep_output ? words[1] : ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  child_setup setup{argv, envp, input, output < 0 ? words[1] : output, words[1], report[1]};
  // No handler of ours may run on the child's stack while it lives there.
  sigset_t all, before;
  sigfillset(&all);
  ::sigprocmask(SIG_SETMASK, &all, &before);
  int saved_errno = errno;
  pid_t child = ::clone(become_spooler, child_stack + child_stack_size, CLONE_VM | CLONE_VFORK | SIGCHLD, &setup);
  int start_error = child < 0 ? errno : 0;
  errno = saved_errno;  // the child shares it
  ::sigprocmask(SIG_SETMASK, &before, nullptr);
  if (!keep_output && output >= 0) ::close(output);
  ::close(words[1]);
  ::close(report[1]);
  if (child < 0) {
    run.error = start_error;
    ::close(words[0]);
    ::close(report[0]);
    return false;
  }
  ::setpgid(child, child);  // as the child does, should it not have run yet
  int outer_group = note_spooler_group(child);
  // The report pipe closes at exec; an errno on it means exec failed. Where
  // the start is a true vfork the child has already gone one way or the other.
  int exec_error = 0;
  ssize_t got;
  do got = ::read(report[0], &exec_error, sizeof exec_error);
  while (got < 0 && errno == EINTR);
  ::close(report[0]);
  if (got == static_cast<ssize_t>(sizeof exec_error)) {
    ::waitpid(child, nullptr, 0);
    ::close(words[0]);
    run.error = exec_error;
    run.how = exec_error == ENOENT ? spooler_run::not_found : spooler_run::not_started;
    note_spooler_group(outer_group);
    return false;
  }
  int watch = static_cast<int>(::syscall(SYS_pidfd_open, child, 0));
  if (watch < 0) {
    run.error = errno;
    run.how = spooler_run::unwatched;
    end_group(child);
    ::waitpid(child, nullptr, 0);
    ::close(words[0]);
    note_spooler_group(outer_group);
    return false;
  }
  ::fcntl(words[0], F_SETFL, O_NONBLOCK);
  started = running_spooler{child, watch, words[0], outer_group};
  return true;
}

void await_spooler(running_spooler& started, int feed, std::string_view job, long long deadline_ms,
                   spooler_run& run) {
  pid_t child = started.child;
  if (feed >= 0) ::fcntl(feed, F_SETFL, O_NONBLOCK);
  bool words_open = true;
  for (;;) {
    if (feed >= 0 && job.empty()) {
      ::close(feed);  // the whole job is in: the spooler sees its end
      feed = -1;
    }
    long long left = std::min(deadline_ms, ending_deadline_ms()) - monotonic_ms();
    if (left <= 0) {
      end_group(child);
      ::waitpid(child, nullptr, 0);
      run.how = spooler_run::timed_out;
      break;
    }
    pollfd fds[4];
    nfds_t count = 0;
    fds[count++] = {started.watch, POLLIN, 0};
    int wake = signal_wake_fd();
    if (wake >= 0) fds[count++] = {wake, POLLIN, 0};
    if (words_open) fds[count++] = {started.words, POLLIN, 0};
    if (feed >= 0) fds[count++] = {feed, POLLOUT, 0};
    int ready = ::poll(fds, count, static_cast<int>(std::min(left, 60'000LL)));
    if (ready < 0) continue;  // a signal: the deadline is looked at again
    for (nfds_t i = 0; i < count; ++i) {
      if (fds[i].revents == 0) continue;
      if (fds[i].fd == wake) drain_signal_wake();
      if (fds[i].fd == started.words) take_words(started.words, run, words_open);
      if (fds[i].fd == feed) {
        ssize_t put = ::write(feed, job.data(), job.size());
        if (put > 0) {
          job.remove_prefix(static_cast<std::size_t>(put));
          run.fed += static_cast<std::size_t>(put);
        } else if (put < 0 && errno != EINTR && errno != EAGAIN) {
          ::close(feed);  // it stopped reading; its exit says why
          feed = -1;
        }
      }
    }
    if (fds[0].revents != 0) {
      int status = 0;
      pid_t reaped;
      do reaped = ::waitpid(child, &status, 0);
      while (reaped < 0 && errno == EINTR);
      if (reaped == child) {
        run.status = status;
        run.how = spooler_run::ended;
      }
      break;
    }
  }
  // What it said before it ended; a process it left behind may hold the
  // pipe open, so only what is already there is read.
  if (words_open) take_words(started.words, run, words_open);
  if (feed >= 0) ::close(feed);
  ::close(started.words);
  ::close(started.watch);
  note_spooler_group(started.outer_group);
  started = running_spooler{};
}

spooler_starter::~spooler_starter() {
  if (have_thread_) {
    ::close(asks_[1]);  // its end of input: the thread stops
    asks_[1] = -1;
    ::pthread_join(thread_, nullptr);
  }
  for (int fd : {asks_[0], asks_[1], answers_[0], answers_[1]})
    if (fd >= 0) ::close(fd);
}

bool spooler_starter::open() {
  if (have_thread_) return true;
  if (asks_[0] < 0 && ::pipe2(asks_, O_CLOEXEC) != 0) return false;
  if (answers_[0] < 0 && ::pipe2(answers_, O_CLOEXEC) != 0) return false;
  // Created with every signal blocked, it keeps them so: handlers run on the
  // program's own thread only.
  sigset_t all, before;
  sigfillset(&all);
  ::pthread_sigmask(SIG_SETMASK, &all, &before);
  have_thread_ = ::pthread_create(&thread_, nullptr, serve, this) == 0;
  ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
  return have_thread_;
}

void* spooler_starter::serve(void* self) {
  auto& starter = *static_cast<spooler_starter*>(self);
  child_stack = starter_child_stack;
  for (;;) {
    char byte;
    ssize_t got = ::read(starter.asks_[0], &byte, 1);
    if (got < 0 && errno == EINTR) continue;
    if (got != 1) return nullptr;
    unsigned ask = starter.asked_.load(std::memory_order_acquire);
    starter.started_ok_ =
        start_spooler(starter.argv_, starter.envp_, starter.input_, starter.keep_output_, starter.started_, starter.run_);
    starter.answered_.store(ask, std::memory_order_release);
    write_all(starter.answers_[1], {&byte, 1});
  }
}

bool spooler_starter::begin(char* const argv[], char* const envp[], int input, bool keep_output) {
  if (!open()) return false;
  argv_ = argv;
  envp_ = envp;
  input_ = input;
  keep_output_ = keep_output;
  asked_.fetch_add(1, std::memory_order_release);
  char byte = 0;
  if (write_all(asks_[1], {&byte, 1})) return true;
  asked_.fetch_sub(1, std::memory_order_relaxed);
  return false;
}

bool spooler_starter::outcome(running_spooler& started, spooler_run& run) {
  // One byte comes back for each start, once it is done.
  for (;;) {
    char byte;
    ssize_t got = ::read(answers_[0], &byte, 1);
    if (got == 1) break;
    if (got == 0 || errno != EINTR) {  // the thread is gone: cannot happen while we live
      run = spooler_run{};
      run.error = got == 0 ? EPIPE : errno;
      return false;
    }
  }
  static_cast<void>(answered_.load(std::memory_order_acquire));
  started = started_;
  run = run_;
  return started_ok_;
}

void run_spooler(char* const argv[], char* const envp[], int input, bool keep_output, int feed,
                 std::string_view job, long long deadline_ms, spooler_run& run) {
  running_spooler started;
  bool running = start_spooler(argv, envp, input, keep_output, started, run);
  if (feed >= 0) ::close(input);  // the spooler's end of the pipe is the spooler's alone
  if (!running) {
    if (feed >= 0) ::close(feed);
    return;
  }
  await_spooler(started, feed, job, deadline_ms, run);
}

}  // namespace torvel
